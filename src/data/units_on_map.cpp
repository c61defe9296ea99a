/*
 * Goes through side 0's list and then side 1's, and returns an error at the first unit whose
 * position, converted to map coordinates, the map rejects.
 */
#include "data/units_on_map.h"

namespace halvorn::data {

Result<void> CheckUnitsOnMap(const Units& units, const TerrainTypeMap& map) {
  for (int64_t side = 0; side < 2; ++side) {
    for (const Unit& unit : units[side]) {
      const bool mayStand = unit.IsInGame || unit.HalfDaysUntilAppear > 0;
      if (mayStand && !map.AreCoordsValid(ToMapCoords(unit.XY))) {
        return Errorf("unit {} of side {} stands off the map at ({}, {})", unit.Index, side,
                      unit.XY.X, unit.XY.Y);
      }
    }
  }
  return {};
}

}  // namespace halvorn::data
