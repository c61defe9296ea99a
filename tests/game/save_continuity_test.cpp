// A save goes on as the game did. Whatever the message on show when the player saves, the game
// first reaches the next point where the records hold all of it; that save, loaded into a fresh
// game with the generator as it stood, plays the same messages as the game that went on.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scenario_frame.h"
#include "sim/fiber_message_sync.h"
#include "sim_report.h"
#include "support/interface_driver.h"
#include "support/open_disk_scenario.h"

namespace halvorn::game {
namespace {

constexpr size_t kComparedMessages = 2500;
constexpr int64_t kLastDay = 8;

using testing::Is;

// A moment at which a save may be asked for: the message on show.
struct Moment {
  const char* name;
  std::function<bool(const sim::Message&, const GameState&)> matches;
};

const std::vector<Moment>& Moments() {
  static const std::vector<Moment> moments = {
      {"between unit updates",
       [](const sim::Message& m, const GameState&) { return sim::IsUnitUpdate(m); }},
      {"inside a move",
       [](const sim::Message& m, const GameState&) { return Is<sim::UnitMove>(m); }},
      {"inside a combat",
       [](const sim::Message& m, const GameState&) { return Is<sim::UnitAttack>(m); }},
      {"the 18:00 wait",
       [](const sim::Message& m, const GameState& g) {
         return Is<sim::TimeChanged>(m) && g.Hour() == 18 && g.Minute() == 0;
       }},
      {"the weather forecast",
       [](const sim::Message& m, const GameState&) { return Is<sim::WeatherForecast>(m); }},
      {"the supply distribution's start",
       [](const sim::Message& m, const GameState&) { return Is<sim::SupplyDistributionStart>(m); }},
      {"a supply truck's move",
       [](const sim::Message& m, const GameState&) { return Is<sim::SupplyTruckMove>(m); }},
      {"the supply distribution's end",
       [](const sim::Message& m, const GameState&) { return Is<sim::SupplyDistributionEnd>(m); }},
      {"the reinforcements",
       [](const sim::Message& m, const GameState&) { return Is<sim::Reinforcements>(m); }},
      {"the daily report",
       [](const sim::Message& m, const GameState&) { return Is<sim::DailyUpdate>(m); }},
  };
  return moments;
}

// A save taken on the way: the messages before it, its bytes and the generator as it stood.
struct Snapshot {
  const char* moment;
  size_t messagesBefore;
  std::vector<uint8_t> bytes;
  Random random;
};

// A game of the first scenario of an open disk on records of its own, whose messages are
// taken at once and written down.
struct OpenGame {
  data::GameData gameData;
  data::ScenarioData scenario;
  Random random{17};
  sim::FiberMessageSync sync;
  GameState game;
  std::vector<std::string> trace;

  OpenGame(const testing::OpenDiskScenario& open, sim::Options& options)
      : gameData(*open.gameData),
        scenario(*open.scenario),
        game(random, gameData, scenario, 0, 0, options, sync) {}
  ~OpenGame() {
    sync.Close();
    sync.Join();
  }

  std::optional<sim::Message> Take() {
    auto message = sync.GetUpdate();
    if (message) trace.push_back(simrun::TraceLine(*message, game));
    return message;
  }
  // What the interface does before a save: takes the messages up to a resumable point.
  void ReachResumablePoint() {
    while (!game.IsResumable() && Take()) {
    }
  }
};

// Plays the game that goes on, saving at the first of each moment after the first day, up to
// the messages compared after the last save.
std::vector<Snapshot> PlayWithSaves(OpenGame& reference) {
  std::vector<Snapshot> snapshots;
  std::vector<bool> seen(Moments().size(), false);
  reference.game.Start();
  while (snapshots.size() < Moments().size() ||
         reference.trace.size() < snapshots.back().messagesBefore + kComparedMessages) {
    auto message = reference.Take();
    if (!message || reference.game.DaysElapsed() > kLastDay) break;
    if (reference.game.DaysElapsed() < 1) continue;
    for (size_t i = 0; i < Moments().size(); ++i) {
      if (seen[i] || !Moments()[i].matches(*message, reference.game)) continue;
      seen[i] = true;
      reference.ReachResumablePoint();
      Snapshot snapshot{Moments()[i].name, reference.trace.size(), {}, reference.random};
      EXPECT_TRUE(reference.game.Save(snapshot.bytes));
      snapshots.push_back(std::move(snapshot));
      break;
    }
  }
  for (size_t i = 0; i < Moments().size(); ++i) {
    EXPECT_TRUE(seen[i]) << "no save at " << Moments()[i].name;
  }
  return snapshots;
}

TEST(SaveContinuity, ASaveAtAnyMomentGoesOnAsTheGameDid) {
  for (data::Game gameNumber : {0, 1, 2}) {
    const testing::OpenDiskScenario open(gameNumber);
    FrameScenarioArea(*open.gameData->Map, open.gameData->Scenarios[0]);
    for (sim::Intelligence intelligence : {sim::Intelligence::Full, sim::Intelligence::Limited}) {
      SCOPED_TRACE(::testing::Message()
                   << "game " << gameNumber << ", intelligence " << intelligence.value);
      sim::Options options = sim::DefaultOptions();
      options.Intelligence = intelligence;
      OpenGame reference(open, options);
      for (const Snapshot& snapshot : PlayWithSaves(reference)) {
        SCOPED_TRACE(snapshot.moment);
        OpenGame loaded(open, options);
        ByteReader reader(snapshot.bytes);
        ASSERT_TRUE(loaded.game.Load(reader));
        loaded.random = snapshot.random;
        loaded.game.Start();
        const size_t end =
            std::min(reference.trace.size(), snapshot.messagesBefore + kComparedMessages);
        for (size_t i = snapshot.messagesBefore; i < end; ++i) {
          ASSERT_TRUE(loaded.Take()) << "the loaded game ended after " << loaded.trace.size();
          ASSERT_EQ(loaded.trace.back(), reference.trace[i])
              << "message " << loaded.trace.size() << " after the load";
        }
      }
    }
  }
}

}  // namespace
}  // namespace halvorn::game
