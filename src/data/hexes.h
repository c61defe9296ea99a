#pragma once

#include <array>
#include <cstdint>

#include "atr/file_system.h"
#include "base/byte_reader.h"
#include "base/result.h"

namespace halvorn::data {

// The four 6 x 8 tables of HEXES.DTA with which the computer opponent scores the
// neighbourhood of a position. Entry [r][c] of a table is the signed byte at the table's
// first byte + 8 * r + c.
struct Hexes {
  using Table = std::array<std::array<int64_t, 8>, 6>;

  Table Arr0 = {};    // bytes 0-47
  Table Arr48 = {};   // bytes 48-95
  Table Arr96 = {};   // bytes 96-143
  Table Arr144 = {};  // bytes 144-191

  bool operator==(const Hexes&) const = default;
};

// Reads HEXES.DTA.
Result<Hexes> ReadHexes(const atr::FileSystem& fsys);

// Takes the first 256 bytes of the file; bytes 192-255 are not used.
Result<Hexes> ParseHexes(ByteReader& reader);

}  // namespace halvorn::data
