/*
 * Runs one game to its end, closing the sync even when Init fails.
 */
#include "game/simulation_loop.h"

namespace halvorn::game {

void RunSimulation(GameState& game, sim::MessageSync& sync) {
  if (sync.Wait() && game.Init()) {
    while (game.Update()) {
    }
  }
  sync.Close();
}

}  // namespace halvorn::game
