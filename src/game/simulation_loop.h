#pragma once

#include "game/game_state.h"
#include "sim/message_sync.h"

namespace halvorn::game {

// The simulation task of a game, whatever runs it: waits for the interface's first answer
// (stop ends it before the game begins), then runs Init and Update until the game ends or the
// interface answers stop. When it ends it closes the rendezvous, so that an interface asking
// for the next message learns at once that none will come.
void RunSimulation(GameState& game, sim::MessageSync& sync);

}  // namespace halvorn::game
