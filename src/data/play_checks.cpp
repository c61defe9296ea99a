/*
 * Rejects units and rules that a game could not be played with, reporting the first problem found.
 * CheckRulesForPlay replays the dated patches on a copy and passes it to CheckClock after each
 * change, so the caller's rules stay as they were.
 */
#include "data/play_checks.h"

namespace halvorn::data {

namespace {

// The last day a patch can name: days are counted in a byte.
constexpr int64_t kLastPatchDay = 255;

Result<void> CheckClock(const Data& rules, int64_t day) {
  if (rules.MinutesPerTick > 0) return {};
  if (day == 0) return Errorf("the rules give a tick of {} minutes", rules.MinutesPerTick);
  return Errorf("the rules patch of day {} gives a tick of {} minutes", day, rules.MinutesPerTick);
}

}  // namespace

Result<void> CheckUnitsOnMap(const Units& units, const TerrainTypeMap& map) {
  for (Side side : kSides) {
    for (const Unit& unit : units[side]) {
      // Units that are neither in play nor due to appear are skipped, so their coordinates may lie
      // anywhere.
      const bool mayStand = unit.IsInGame || unit.HalfDaysUntilAppear > 0;
      if (mayStand && !map.AreCoordsValid(ToMapCoords(unit.XY))) {
        return Errorf("unit {} of side {} stands off the map at ({}, {})", unit.Index, side,
                      unit.XY.X, unit.XY.Y);
      }
    }
  }
  return {};
}

Result<void> CheckRulesForPlay(const Data& rules) {
  if (auto checked = CheckClock(rules, 0); !checked) return checked;
  // The patches as the midnights apply them, day by day.
  Data patched = rules;
  for (int64_t day = 1; day <= kLastPatchDay; ++day) {
    for (const DataUpdate& patch : rules.DataUpdates) {
      // Patches of one day apply in list order, and their effects carry over into later days.
      if (patch.Day != day) continue;
      patched.UpdateData(patch.Offset, patch.Value);
      // Testing after each patch means a tick of 0 fails even if a later patch of the same day
      // would raise it.
      if (auto checked = CheckClock(patched, day); !checked) return checked;
    }
  }
  return {};
}

}  // namespace halvorn::data
