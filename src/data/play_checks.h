#pragma once

#include "base/result.h"
#include "data/rules.h"
#include "data/terrain_type_map.h"
#include "data/units.h"

namespace halvorn::data {

// What a game relies on in the records that enter it, from a disk or a save, checked before any
// of them is used; each error names the first record that fails.

// Every unit that is in the game, or may still arrive, stands on a tile of the map: the game
// would otherwise move, draw or place a unit where no tile is. Units out of the game for good
// may stand anywhere.
Result<void> CheckUnitsOnMap(const Units& units, const TerrainTypeMap& map);

// The clock moves: the minutes of a tick are above zero, in the rules and after every day's
// patches, or the game would stand still for ever.
Result<void> CheckRulesForPlay(const Data& rules);

}  // namespace halvorn::data
