#pragma once

#include "base/result.h"
#include "data/terrain_type_map.h"
#include "data/units.h"

namespace halvorn::data {

// Every unit that is in the game, or may still arrive, stands on a tile of the map: the game
// would otherwise move, draw or place a unit where no tile is. Units out of the game for good
// may stand anywhere. The error names the first unit that does not.
Result<void> CheckUnitsOnMap(const Units& units, const TerrainTypeMap& map);

}  // namespace halvorn::data
