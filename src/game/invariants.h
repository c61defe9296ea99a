#pragma once

#include <optional>
#include <string>

#include "data/map.h"
#include "game/game_state.h"
#include "sim/score.h"

namespace halvorn::game {

// The first rule of a running game that does not hold, in words, or none: the clock is a valid
// time, losses never fall below `before` (the score when last checked), the verdict is a side
// and an advantage of 0 to 4, and every unit in the game stands on the map with its strengths,
// supplies, fatigue, morale and formations in range. Checked while the simulation waits.
std::optional<std::string> BrokenInvariant(const GameState& game, const data::Map& map,
                                           const sim::Score& before);

}  // namespace halvorn::game
