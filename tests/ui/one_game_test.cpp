// One game, whatever runs it: with the same seed and options, a game on the main screen in
// which the player gives no orders ends exactly as halvorn-sim's game, at any pace, turbo and
// fast-forward included.
#include <gtest/gtest.h>

#include <vector>

#include "base/host_file.h"
#include "game/save_file.h"
#include "mkdisk/disk.h"
#include "sim_runner.h"
#include "support/main_screen_world.h"
#include "support/memory_disk.h"
#include "support/temp_dir.h"

namespace halvorn::ui {
namespace {

using data::kSide0;
using platform::Key;

struct Pace {
  int64_t speed;
  bool turbo;
  bool fastForward;
};

TEST(OneGame, TheScreenPlaysTheGameOfHalvornSim) {
  for (data::Game game : {0, 1, 2}) {
    testing::MemoryDisk disk;
    auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, game);
    ASSERT_TRUE(files);
    for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
    testing::TempDir dir;
    simrun::SimConfig config;
    config.seed = 11;  // the seed of the world below
    config.saveFile = dir.path() / "END.sav";
    auto summary = simrun::RunSimulation(disk, config);
    ASSERT_TRUE(summary);
    ASSERT_TRUE(summary->gameOver);
    const auto expected = ReadHostFile(config.saveFile);
    ASSERT_TRUE(expected);

    int turboTicks = 0;
    for (const Pace pace : {Pace{1, false, false}, Pace{3, false, false}, Pace{2, true, false},
                            Pace{2, false, true}}) {
      testing::MainScreenWorld world(
          game, [&](testing::MainScreenWorld& w) { w.options.Speed = {pace.speed}; });
      if (pace.turbo) {
        ASSERT_TRUE(world.Press(Key::F12));
      }
      if (pace.fastForward) {
        ASSERT_TRUE(world.Tick({Key::ShiftLeft, Key::F12}));
        ASSERT_TRUE(world.Tick());
        ASSERT_TRUE(world.screen->IsFastForward());
      }
      int ticks = 0;
      while (!world.screen->IsGameOver() && ticks < 10'000'000) {
        ASSERT_TRUE(world.Tick());
        ++ticks;
      }
      ASSERT_TRUE(world.screen->IsGameOver());
      if (pace.turbo) turboTicks = ticks;
      // Fast-forward takes many messages a tick where turbo shows one: far fewer ticks.
      if (pace.fastForward) {
        EXPECT_LT(ticks * 10, turboTicks) << "game " << game;
      }
      // The whole game at its end, with the pace of halvorn-sim's options.
      sim::Options options = world.options;
      options.Speed = config.options.Speed;
      std::vector<uint8_t> ended;
      ASSERT_TRUE(game::WriteSaveFile({world.gameData->Scenarios[0].FilePrefix, 0, kSide0}, options,
                                      world.screen->State(), ended));
      EXPECT_TRUE(ended == *expected) << "game " << game << " speed " << pace.speed;
      EXPECT_EQ(world.screen->State().FinalResults(kSide0), summary->results);
    }
  }
}

}  // namespace
}  // namespace halvorn::ui
