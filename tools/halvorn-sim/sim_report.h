#pragma once

#include <string>

#include "game/game_state.h"
#include "sim/messages.h"
#include "sim_runner.h"

namespace halvorn::simrun {

// The game's clock as "YYYY-MM-DD HH:MM", day and month counted from 1.
std::string DateText(const game::GameState& game);

// One line of JSON describing a message: its kind, the unit's side, index and name, the text,
// the positions it names and the game date.
std::string TraceLine(const sim::Message& message, const game::GameState& game);

// The summary for people, several lines, and as one JSON object.
std::string SummaryText(const SimSummary& summary);
std::string SummaryJson(const SimSummary& summary);

}  // namespace halvorn::simrun
