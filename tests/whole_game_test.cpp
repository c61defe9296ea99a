#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/game_state.h"
#include "game/invariants.h"
#include "game/simulation_loop.h"
#include "interface_driver.h"
#include "memory_disk.h"
#include "mkdisk/disk.h"
#include "sim/fiber_message_sync.h"
#include "sim_report.h"

namespace halvorn::game {
namespace {

// A game with its own loaded records, generator and rendezvous.
struct Game {
  data::GameData gameData;
  data::ScenarioData scenario;
  Random random;
  std::unique_ptr<sim::MessageSync> sync;
  std::unique_ptr<GameState> state;
};

// How the simulation task runs: as a fiber in the test's thread (as halvorn-sim runs it), or
// on a thread of its own (as the game's window runs it).
enum class Task { Fiber, Thread };

// Whole games of the open disks, the computer commanding both sides, run as the program runs
// them: the simulation on its own task, the test playing the interface.
class WholeGame : public ::testing::TestWithParam<data::Game> {
 protected:
  void SetUp() override {
    auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, GetParam());
    ASSERT_TRUE(files) << files.error().message;
    for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
    options.AlliedCommander = options.GermanCommander = sim::Commander::Computer;
    options.Intelligence = sim::Intelligence::Full;
  }

  // A freshly loaded game of scenario 0, variant 0, with the given seed.
  std::unique_ptr<Game> NewGame(uint64_t seed, Task task = Task::Fiber) {
    auto gameData = data::LoadGameData(disk);
    EXPECT_TRUE(gameData) << gameData.error().message;
    auto scenario = data::LoadScenarioData(disk, gameData->Scenarios[0].FilePrefix);
    EXPECT_TRUE(scenario) << scenario.error().message;
    auto game = std::unique_ptr<Game>(
        new Game{std::move(*gameData), std::move(*scenario), Random(seed), nullptr, nullptr});
    if (task == Task::Fiber) {
      game->sync = std::make_unique<sim::FiberMessageSync>();
    } else {
      game->sync = std::make_unique<sim::ThreadMessageSync>();
    }
    game->state = std::make_unique<GameState>(game->random, game->gameData, game->scenario, 0, 0,
                                              options, *game->sync);
    return game;
  }

  // Plays until the game ends or `onMessage` returns false, and returns the trace lines.
  std::vector<std::string> Play(Game& game,
                                const std::function<bool(const sim::Message&)>& onMessage) {
    std::vector<std::string> trace;
    testing::RunAsInterface(
        *game.sync, [&] { RunSimulation(*game.state, *game.sync); },
        [&](const sim::Message& message) {
          trace.push_back(simrun::TraceLine(message, *game.state));
          return onMessage(message);
        });
    return trace;
  }

  testing::MemoryDisk disk;
  sim::Options options;
};

TEST_P(WholeGame, RunsToItsEndKeepingEveryInvariant) {
  auto game = NewGame(11);
  bool over = false;
  int64_t unitMoves = 0, attacks = 0;
  sim::Score before = game->state->Score();
  Play(*game, [&](const sim::Message& message) {
    EXPECT_EQ(BrokenInvariant(*game->state, *game->gameData.Map, before), std::nullopt);
    before = game->state->Score();
    unitMoves += std::holds_alternative<sim::UnitMove>(message);
    attacks += std::holds_alternative<sim::UnitAttack>(message);
    if (std::holds_alternative<sim::GameOver>(message)) over = true;
    return !over && !::testing::Test::HasFailure();
  });
  EXPECT_TRUE(over);
  EXPECT_EQ(game->state->Hour(), 18);
  EXPECT_GT(unitMoves, 100);
  EXPECT_GT(attacks, 0);
}

// The same seed gives the same game, message for message, whether the task runs as a fiber or
// on a thread of its own.
TEST_P(WholeGame, TheSameSeedGivesTheSameGame) {
  auto twoDays = [&](uint64_t seed, Task task) {
    auto game = NewGame(seed, task);
    return Play(*game, [&](const sim::Message&) { return game->state->DaysElapsed() < 2; });
  };
  auto first = twoDays(5, Task::Fiber);
  EXPECT_EQ(first, twoDays(5, Task::Thread));
  EXPECT_EQ(first, twoDays(5, Task::Fiber));
  EXPECT_NE(first, twoDays(6, Task::Fiber));
}

TEST_P(WholeGame, ASaveLoadedIntoAFreshGameRestoresItExactly) {
  auto game = NewGame(8);
  std::vector<uint8_t> saved;
  int64_t count = 0;
  // Save in the middle of a unit's update on the second day, while the simulation waits.
  Play(*game, [&](const sim::Message& message) {
    if (game->state->DaysElapsed() < 1 || !std::holds_alternative<sim::UnitMove>(message) ||
        ++count < 3) {
      return true;
    }
    EXPECT_TRUE(game->state->Save(saved));
    return false;
  });
  ASSERT_FALSE(saved.empty());

  auto fresh = NewGame(99);
  ByteReader reader(saved);
  ASSERT_TRUE(fresh->state->Load(reader));
  std::vector<uint8_t> again;
  ASSERT_TRUE(fresh->state->Save(again));
  EXPECT_EQ(again, saved);

  // The loaded game plays on from there.
  bool over = false;
  Play(*fresh, [&](const sim::Message& message) {
    over = std::holds_alternative<sim::GameOver>(message);
    return !over;
  });
  EXPECT_TRUE(over);
}

// The kind of a message: its alternative, and for a unit's message the kind of that message.
size_t KindOf(const sim::Message& message) {
  const auto* fromUnit = std::get_if<sim::MessageFromUnit>(&message);
  return fromUnit ? std::variant_size_v<sim::Message> + fromUnit->index() : message.index();
}

// The interface may load a save whenever it holds a message, while the simulation waits in the
// middle of a unit's update, a supply run or a periodic event. Loading the game's own state
// there must leave nothing dangling and change nothing: the game goes on exactly as without.
TEST_P(WholeGame, ALoadAtTheFirstOfEveryKindOfMessageLeavesTheGameAsItWas) {
  auto untilOver = [](const sim::Message& message) {
    return !std::holds_alternative<sim::GameOver>(message);
  };
  auto plainGame = NewGame(13);
  const auto plain = Play(*plainGame, untilOver);

  auto game = NewGame(13);
  std::set<size_t> kinds;
  const auto reloaded = Play(*game, [&](const sim::Message& message) {
    if (kinds.insert(KindOf(message)).second) {
      std::vector<uint8_t> saved;
      EXPECT_TRUE(game->state->Save(saved));
      ByteReader reader(saved);
      EXPECT_TRUE(game->state->Load(reader));
    }
    return untilOver(message);
  });
  EXPECT_EQ(reloaded, plain);
  // Every event of the game state, unit moves, supply trucks, combat and unit messages.
  EXPECT_GE(kinds.size(), 15u);
}

INSTANTIATE_TEST_SUITE_P(OpenDisks, WholeGame, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace halvorn::game
