#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/game_state.h"
#include "game/invariants.h"
#include "mkdisk/disk.h"
#include "sim/fiber_message_sync.h"
#include "sim_report.h"
#include "support/interface_driver.h"
#include "support/memory_disk.h"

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

  testing::MemoryDisk disk;
  sim::Options options;

 public:
  // Plays until the game ends or `onMessage` returns false, and returns the trace lines.
  std::vector<std::string> Play(Game& game,
                                const std::function<bool(const sim::Message&)>& onMessage) {
    std::vector<std::string> trace;
    testing::RunAsInterface(
        *game.sync, [&] { game.state->Run(); },
        [&](const sim::Message& message) {
          trace.push_back(simrun::TraceLine(message, *game.state));
          return onMessage(message);
        });
    return trace;
  }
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

// A message of the unit phase, sent once a unit's update has returned and written it back.
bool EndsAUnitUpdate(const sim::Message& message) {
  return std::holds_alternative<std::monostate>(message) ||
         std::holds_alternative<sim::MessageFromUnit>(message);
}

// The seed of the generator from a load on, in the game that loads and in the fresh game that
// shows what the load should give.
constexpr uint64_t kSeedAfterLoad = 77;

// The interface may load whenever it holds a message: in the middle of a unit's update, a
// supply run or a periodic event. A load replaces the whole game: right after it the game is
// the save's, and from there it plays message for message as the same save loaded into a fresh
// game does, so that nothing of the game it replaced (a unit held by the simulation, a loop
// position, a list being walked) reaches it. The save is of another game (another seed, its
// third day), loaded at the first message of every kind, in whichever game is playing then.
TEST_P(WholeGame, ALoadAtTheFirstOfEveryKindOfMessageReplacesTheWholeGame) {
  auto other = NewGame(21);
  std::vector<uint8_t> save;
  Play(*other, [&](const sim::Message& message) {
    if (other->state->DaysElapsed() < 2 || !std::holds_alternative<sim::UnitMove>(message)) {
      return true;
    }
    EXPECT_TRUE(other->state->Save(save));
    return false;
  });
  ASSERT_FALSE(save.empty());

  auto fresh = NewGame(99);
  ByteReader freshReader(save);
  ASSERT_TRUE(fresh->state->Load(freshReader));
  fresh->random = Random(kSeedAfterLoad);
  const auto expected = Play(*fresh, [](const sim::Message& message) {
    return !std::holds_alternative<sim::GameOver>(message);
  });

  auto game = NewGame(13);
  std::set<size_t> kinds;
  std::optional<size_t> sinceLoad;
  sim::Score before = game->state->Score();
  Play(*game, [&](const sim::Message& message) {
    if (sinceLoad) {
      EXPECT_EQ(simrun::TraceLine(message, *game->state), expected.at(*sinceLoad));
      ++*sinceLoad;
    }
    EXPECT_EQ(BrokenInvariant(*game->state, *game->gameData.Map, before), std::nullopt);
    if (kinds.insert(KindOf(message)).second) {
      ByteReader reader(save);
      EXPECT_TRUE(game->state->Load(reader));
      std::vector<uint8_t> again;
      EXPECT_TRUE(game->state->Save(again));
      EXPECT_EQ(again, save);
      game->random = Random(kSeedAfterLoad);
      sinceLoad = 0;
    }
    before = game->state->Score();
    return !std::holds_alternative<sim::GameOver>(message) && !::testing::Test::HasFailure();
  });
  EXPECT_FALSE(::testing::Test::HasFailure());
  // Every event of the game state, unit moves, supply trucks, combat and unit messages.
  EXPECT_GE(kinds.size(), 15u);
}

// The units a procedure holds copies of while the interface holds a message from it: the
// moving unit of a move, the attacker (the slot being updated) and the defender of a combat.
std::vector<data::Unit> HeldUnits(const sim::Message& message, const GameState& state) {
  if (const auto* move = std::get_if<sim::UnitMove>(&message)) return {move->Unit};
  const auto* attack = std::get_if<sim::UnitAttack>(&message);
  if (attack == nullptr) return {};
  const int64_t slot = state.Opponent().lastUpdatedUnit;
  const data::Side side = slot < 64 ? data::kSide0 : data::kSide1;
  const data::Unit& attacker = state.Units()[side][static_cast<size_t>(slot % 64)];
  return {attacker, *state.Units().FindUnitOfSideAt(attack->XY, attacker.Side.Other())};
}

// Plays until the first message of the given alternative, lets `change` act there as the
// interface does on the units the procedure holds, and calls `check` once the unit's update
// has ended and written its copies back.
void ChangeInTheMiddleOfAnUpdate(WholeGame& test, Game& game, size_t alternative,
                                 const std::function<void(const std::vector<data::Unit>&)>& change,
                                 const std::function<void()>& check) {
  bool changed = false, checked = false;
  test.Play(game, [&](const sim::Message& message) {
    if (!changed && message.index() == alternative) {
      change(HeldUnits(message, *game.state));
      changed = true;
    } else if (changed && EndsAUnitUpdate(message)) {
      check();
      checked = true;
    }
    return !checked;
  });
  EXPECT_TRUE(checked);
}

const size_t kUnitMove = sim::Message(sim::UnitMove{}).index();
const size_t kUnitAttack = sim::Message(sim::UnitAttack{}).index();

// Orders and objectives given to the units a move or a combat holds are in force once the
// simulation has gone on and written them back.
TEST_P(WholeGame, OrdersGivenInTheMiddleOfAnUpdateAreInForceAfterIt) {
  for (size_t alternative : {kUnitMove, kUnitAttack}) {
    SCOPED_TRACE(alternative);
    auto game = NewGame(13);
    std::vector<data::Unit> given;
    ChangeInTheMiddleOfAnUpdate(
        *this, *game, alternative,
        [&](const std::vector<data::Unit>& held) {
          for (data::Unit orders : held) {
            // Neither the order nor the objective the unit works to: the unit's own tile.
            orders.Order = orders.Order == data::OrderType::Defend ? data::OrderType::Move
                                                                   : data::OrderType::Defend;
            orders.Objective = orders.XY;
            orders.HasLocalCommand = false;
            game->state->GiveOrders(orders);
            given.push_back(orders);
          }
        },
        [&] {
          for (const data::Unit& orders : given) {
            const data::Unit& unit =
                game->state->Units()[orders.Side][static_cast<size_t>(orders.Index)];
            EXPECT_EQ(unit.Order, orders.Order) << unit.FullName();
            EXPECT_EQ(unit.Objective, orders.Objective) << unit.FullName();
            EXPECT_FALSE(unit.HasLocalCommand) << unit.FullName();
          }
        });
    EXPECT_EQ(given.size(), alternative == kUnitMove ? 1u : 2u);
  }
}

// A stop ends the simulation at whatever hand-over it waits, inside a procedure or not: from
// then on the task changes nothing, even while it winds down on its own thread.
TEST_P(WholeGame, AfterAStopNoRecordChanges) {
  for (const size_t kind :
       {kUnitMove, kUnitAttack, sim::Message(sim::SupplyTruckMove{}).index(),
        sim::Message(sim::TimeChanged{}).index(), sim::Message(sim::WeatherForecast{}).index(),
        sim::Message(sim::DailyUpdate{}).index()}) {
    SCOPED_TRACE(kind);
    auto game = NewGame(13, Task::Thread);
    game->sync->Start([&] { game->state->Run(); });
    std::vector<uint8_t> atStop, windingDown, ended;
    for (auto message = game->sync->GetUpdate(); message; message = game->sync->GetUpdate()) {
      if (game->state->DaysElapsed() < 1 || message->index() != kind) continue;
      EXPECT_TRUE(game->state->Save(atStop));
      game->sync->Stop();
      EXPECT_TRUE(game->state->Save(windingDown));
      break;
    }
    game->sync->Close();
    game->sync->Join();
    EXPECT_TRUE(game->state->Save(ended));
    ASSERT_FALSE(atStop.empty());
    EXPECT_EQ(windingDown, atStop);
    EXPECT_EQ(ended, atStop);
  }
}

INSTANTIATE_TEST_SUITE_P(OpenDisks, WholeGame, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace halvorn::game
