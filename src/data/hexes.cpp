/*
 * Fills the four tables from consecutive bytes of HEXES.DTA, with one running offset going through
 * table, row and column.
 */
#include "data/hexes.h"

namespace halvorn::data {
namespace {

constexpr size_t kHexesSize = 256;

}  // namespace

Result<Hexes> ParseHexes(ByteReader& reader) {
  auto bytes = TRY(reader.Bytes(kHexesSize));
  Hexes hexes;
  size_t offset = 0;
  for (Hexes::Table* table : {&hexes.Arr0, &hexes.Arr48, &hexes.Arr96, &hexes.Arr144}) {
    for (auto& row : *table) {
      // The cast to int8_t comes before the widening to int64_t, so byte 0xFF becomes -1 and not
      // 255.
      for (auto& entry : row) entry = static_cast<int8_t>(bytes[offset++]);
    }
  }
  return hexes;
}

Result<Hexes> ReadHexes(const atr::FileSystem& fsys) {
  auto data = fsys.ReadFile("HEXES.DTA");
  if (!data) return Errorf("cannot read HEXES.DTA file ({})", data.error());
  ByteReader reader(*data);
  return ParseHexes(reader);
}

}  // namespace halvorn::data
