#include "game/game_summary.h"

#include <gtest/gtest.h>

#include "data/game_data.h"
#include "mkdisk/disk.h"
#include "sim/fiber_message_sync.h"
#include "support/memory_disk.h"

namespace halvorn::game {
namespace {

// The losses in the summary that halvorn-sim prints and a headless replay gives are men and
// tanks as the game shows them: the points of strength the score counts, times the multipliers
// of the scenario's rules. Played on each open disk until both sides have lost men (and, on the
// disk whose rules count tanks by twos, tanks).
TEST(GameSummary, LossesAreMenAndTanksAsTheGameShowsThem) {
  for (data::Game gameNumber : {0, 1, 2}) {
    SCOPED_TRACE(gameNumber);
    testing::MemoryDisk disk;
    auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, gameNumber);
    ASSERT_TRUE(files) << files.error().message;
    for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
    auto gameData = data::LoadGameData(disk);
    ASSERT_TRUE(gameData) << gameData.error().message;
    const std::string prefix = gameData->Scenarios[0].FilePrefix;
    // The rules as the disk holds them, read apart from the game's own copy.
    auto rules = data::LoadScenarioData(disk, prefix);
    ASSERT_TRUE(rules) << rules.error().message;
    const int64_t men = rules->Data.MenMultiplier, tanks = rules->Data.TanksMultiplier;
    ASSERT_GT(men, 1);  // so that a figure without its multiplier shows

    auto scenario = data::LoadScenarioData(disk, prefix);
    ASSERT_TRUE(scenario) << scenario.error().message;
    Random random(5);
    sim::Options options = sim::DefaultOptions();
    options.AlliedCommander = options.GermanCommander = sim::Commander::Computer;
    sim::FiberMessageSync sync;
    GameState game(random, *gameData, *scenario, 0, 0, options, sync);
    const auto& score = game.Score();
    const auto lost = [&] {
      return score.MenLost[0] > 0 && score.MenLost[1] > 0 && (tanks == 1 || score.TanksLost[0] > 0);
    };
    game.Start();
    for (auto message = sync.GetUpdate(); message && !lost(); message = sync.GetUpdate()) {
    }
    GameSummary summary;
    SummarizeState(game, summary);
    sync.Close();
    sync.Join();
    ASSERT_TRUE(lost()) << "the game ended before both sides lost men";
    for (size_t side = 0; side < 2; ++side) {
      EXPECT_EQ(summary.menLost[side], score.MenLost[side] * men) << side;
      EXPECT_EQ(summary.tanksLost[side], score.TanksLost[side] * tanks) << side;
    }
  }
}

}  // namespace
}  // namespace halvorn::game
