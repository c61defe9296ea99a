#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "atr/file_system.h"
#include "base/result.h"
#include "data/coords.h"
#include "data/game.h"

namespace halvorn::data {

// The tile byte that stands for a position outside the stored map.
inline constexpr uint8_t kNoTile = 255;
// Every game's map: 64 rows of 64 tiles (63 in odd rows).
inline constexpr int64_t kMapSize = 64;

// The terrain map: one tile byte per position, row after row. Even rows hold Width tiles, odd
// rows Width - 1 (a hex map whose odd rows are shifted by half a tile). In a tile byte bits
// 0-5 are the tile number and bits 6-7 the colour scheme it is drawn with.
struct Map {
  int64_t Width = 0;
  int64_t Height = 0;
  std::vector<uint8_t> Tiles;

  // True for a tile of the map: 0 <= Y < Height and 0 <= X < Width - (Y mod 2).
  bool AreCoordsValid(MapCoords xy) const {
    return xy.Y >= 0 && xy.Y < Height && xy.X >= 0 && xy.X < Width - xy.Y % 2;
  }
  // The index of xy in `Tiles`, X + Y * Width - Y / 2, unchecked.
  int64_t CoordsToIndex(MapCoords xy) const { return xy.X + xy.Y * Width - xy.Y / 2; }
  // The tile byte at the index of xy, or kNoTile when the index lies outside `Tiles`. The
  // coordinates are not checked otherwise: an X beyond the end of a row reads the next row.
  uint8_t GetTile(MapCoords xy) const {
    const int64_t index = CoordsToIndex(xy);
    if (index < 0 || index >= static_cast<int64_t>(Tiles.size())) return kNoTile;
    return Tiles[static_cast<size_t>(index)];
  }
  // Stores a tile byte at the index of xy; an index outside `Tiles` is ignored.
  void SetTile(MapCoords xy, uint8_t tile);
  void setTileAtIndex(int64_t index, uint8_t tile);
};

// Reads MERIDOX.MAP, a 64 x 64 map: packed in a game with GameRules::packedFiles, after two
// skipped bytes otherwise.
Result<Map> ReadMap(const atr::FileSystem& fsys, Game game);

// Parses the rows of a map of the given size; bytes after the last row are ignored.
Result<Map> ParseMap(std::span<const uint8_t> data, int64_t width, int64_t height);

}  // namespace halvorn::data
