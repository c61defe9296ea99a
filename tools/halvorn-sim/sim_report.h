#pragma once

#include <string>

#include "game/game_state.h"
#include "sim/messages.h"

namespace halvorn::simrun {

// One line of JSON describing a message: its kind, the unit's side, index and name, the text,
// the positions it names and the game date.
std::string TraceLine(const sim::Message& message, const game::GameState& game);

}  // namespace halvorn::simrun
