/*
 * Reads the terrain map into one flat list of tiles and changes single tiles in it. ReadMap first
 * finds where the rows begin, by unpacking the file or by dropping its leading bytes, and ParseMap
 * then copies them row by row. The rows are stored without padding, which CoordsToIndex relies on.
 */
#include "data/map.h"

#include <utility>

#include "base/byte_reader.h"
#include "data/game_rules.h"
#include "data/packed.h"

namespace halvorn::data {
namespace {

constexpr size_t kSkippedBytes = 2;

}  // namespace

void Map::SetTile(MapCoords xy, uint8_t tile) {
  setTileAtIndex(CoordsToIndex(xy), tile);
}

void Map::setTileAtIndex(int64_t index, uint8_t tile) {
  if (index >= 0 && index < std::ssize(Tiles)) Tiles[static_cast<size_t>(index)] = tile;
}

Result<Map> ParseMap(std::span<const uint8_t> data, int64_t width, int64_t height) {
  ByteReader reader(data);
  Map map{.Width = width, .Height = height, .Tiles = {}};
  for (int64_t y = 0; y < height; ++y) {
    // Odd rows are one tile shorter, so a 64 x 64 map takes 32 * 64 + 32 * 63 = 4064 bytes.
    auto row = TRY(reader.Bytes(static_cast<size_t>(width - y % 2)));
    map.Tiles.insert(map.Tiles.end(), row.begin(), row.end());
  }
  return map;
}

Result<Map> ReadMap(const atr::FileSystem& fsys, Game game) {
  auto data = fsys.ReadFile("MERIDOX.MAP");
  if (!data) return Errorf("cannot read MERIDOX.MAP file ({})", data.error());
  std::span<const uint8_t> rows = *data;
  if (GameRulesOf(game).packedFiles) {
    auto unpacked = TRY(UnpackFile(*data));
    *data = std::move(unpacked);
    // The assignment above gave data another buffer, so rows must be pointed at it again.
    rows = *data;
  } else {
    if (rows.size() < kSkippedBytes) {
      return Errorf("cannot parse MERIDOX.MAP file (shorter than its {} leading bytes)",
                    kSkippedBytes);
    }
    rows = rows.subspan(kSkippedBytes);
  }
  auto map = ParseMap(rows, kMapSize, kMapSize);
  if (!map) return Errorf("cannot parse MERIDOX.MAP file ({})", map.error());
  return map;
}

}  // namespace halvorn::data
