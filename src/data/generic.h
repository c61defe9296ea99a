#pragma once

#include <array>
#include <cstdint>

#include "atr/file_system.h"
#include "base/byte_reader.h"
#include "base/result.h"
#include "data/game.h"

namespace halvorn::data {

// The terrain type of a tile that nothing can enter.
inline constexpr int64_t kBlockedTerrainType = 7;

// What the engine uses of GENERIC.DTA, and the game's table of terrain types per tile.
struct Generic {
  // Bytes 60-63 of the file: one 4-bit value per terrain type t, in byte t / 2, the high four
  // bits for an even t and the low four for an odd t.
  std::array<int64_t, 4> Data60 = {};
  // The terrain type (0-7) of each tile number 0-47, built in per game.
  std::array<int64_t, 48> TerrainTypes = {};

  // The terrain type of a tile byte: TerrainTypes of its tile number (bits 0-5). Tile numbers
  // 48-63 have no terrain and count as blocked.
  int64_t TerrainTypeOf(uint8_t tile) const {
    const size_t number = tile & 63;
    return number < TerrainTypes.size() ? TerrainTypes[number] : kBlockedTerrainType;
  }
};

// Reads GENERIC.DTA.
Result<Generic> ReadGeneric(const atr::FileSystem& fsys, Game game);

// Takes the first 250 bytes of the file and the built-in table of the game.
Result<Generic> ParseGeneric(ByteReader& reader, Game game);

}  // namespace halvorn::data
