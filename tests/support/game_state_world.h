#pragma once

#include <memory>
#include <vector>

#include "game/game_state.h"
#include "support/interface_driver.h"
#include "support/memory_disk.h"

namespace halvorn::testing {

// A game of the minimal disk: no units in the game unless a test puts some there, rules with
// a 30-minute tick, and a scenario starting at 06:00 on day 6 of month 6. Tests change the
// records before they start the game; a world plays one run.
struct GameStateWorld {
  MemoryDisk disk = MinimalDisk();
  data::GameData gameData = *data::LoadGameData(disk);
  data::ScenarioData scenario = *data::LoadScenarioData(disk, "DDAY");
  Random random{7};
  sim::Options options = sim::DefaultOptions();
  sim::ThreadMessageSync sync;

  GameStateWorld() {
    scenario.Data.MinutesPerTick = 30;
    scenario.Data.UnitUpdatesPerTimeIncrement = 8;
    scenario.Variants[0].CriticalLocations = {5, 5};
  }

  std::unique_ptr<game::GameState> Start(int64_t variant = 0) {
    return std::make_unique<game::GameState>(random, gameData, scenario, 0, variant, options, sync);
  }

  // Plays Init and then `ticks` updates (or until one returns false) as the simulation task.
  std::vector<sim::Message> Play(game::GameState& game, int ticks) {
    return RunAsInterface(sync, TaskOf(sync, [&] {
                            if (!game.Init()) return;
                            for (int i = 0; i < ticks && game.Update(); ++i) {
                            }
                          }));
  }
};

}  // namespace halvorn::testing
