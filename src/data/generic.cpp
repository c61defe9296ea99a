#include "data/generic.h"

#include <algorithm>

namespace halvorn::data {
namespace {

constexpr size_t kGenericSize = 250;
constexpr size_t kData60Offset = 60;

constexpr std::array<std::array<int64_t, 48>, kGamesCount> kTerrainTypes = {{
    {2, 5, 1, 0, 1, 5, 1, 6, 7, 6, 7, 1, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 2, 2, 2, 2, 2, 2, 7, 7, 7, 5, 3, 3},
    {2, 3, 5, 3, 6, 2, 3, 3, 0, 4, 7, 0, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 2, 2, 2, 2, 2, 0, 7, 7, 7, 3, 1, 5},
    {1, 2, 5, 0, 1, 3, 1, 3, 7, 3, 6, 2, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6, 6, 6, 7, 7, 3, 6, 6, 2, 2, 7, 5},
}};

}  // namespace

Result<Generic> ParseGeneric(ByteReader& reader, Game game) {
  if (game < 0 || game >= kGamesCount) return Errorf("unknown game {}", game);
  auto bytes = TRY(reader.Bytes(kGenericSize));
  Generic generic;
  std::ranges::copy(bytes.subspan(kData60Offset, generic.Data60.size()), generic.Data60.begin());
  generic.TerrainTypes = kTerrainTypes[static_cast<size_t>(game)];
  return generic;
}

Result<Generic> ReadGeneric(const atr::FileSystem& fsys, Game game) {
  auto data = fsys.ReadFile("GENERIC.DTA");
  if (!data) return Errorf("cannot read GENERIC.DTA file ({})", data.error());
  ByteReader reader(*data);
  return ParseGeneric(reader, game);
}

}  // namespace halvorn::data
