/*
 * Cuts the four Data60 bytes out of GENERIC.DTA and joins them with the terrain table from the
 * game's rules.
 */
#include "data/generic.h"

#include <algorithm>

#include "data/game_rules.h"

namespace halvorn::data {
namespace {

constexpr size_t kGenericSize = 250;
constexpr size_t kData60Offset = 60;

}  // namespace

Result<Generic> ParseGeneric(ByteReader& reader, Game game) {
  // Checked first because game goes on to select the rules in GameRulesOf.
  if (game < 0 || game >= kGamesCount) return Errorf("unknown game {}", game);
  // All 250 bytes must be present, although just bytes 60 to 63 are kept.
  auto bytes = TRY(reader.Bytes(kGenericSize));
  Generic generic;
  std::ranges::copy(bytes.subspan(kData60Offset, generic.Data60.size()), generic.Data60.begin());
  generic.TerrainTypes = GameRulesOf(game).tileTerrainTypes;
  return generic;
}

Result<Generic> ReadGeneric(const atr::FileSystem& fsys, Game game) {
  auto data = fsys.ReadFile("GENERIC.DTA");
  if (!data) return Errorf("cannot read GENERIC.DTA file ({})", data.error());
  ByteReader reader(*data);
  return ParseGeneric(reader, game);
}

}  // namespace halvorn::data
