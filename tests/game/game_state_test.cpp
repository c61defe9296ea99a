/*
 * Plays small games on a minimal world and checks the clock, the events, the score, saving and
 * loading, and the invariant checker. A test first edits the scenario, game data or options, then
 * Start builds a game from them and Play runs it for a number of ticks and returns its messages.
 * The game works directly on the scenario's records, so edits meant for its creation must come
 * before Start, and results can be read back from the same records. Saves are compared byte for
 * byte to tell whether two states are equal.
 */
#include "game/game_state.h"

#include <gtest/gtest.h>

#include "game/invariants.h"
#include "support/game_state_world.h"

namespace halvorn::game {
namespace {

using data::kSide0;
using data::kSide1;
using testing::Is;

// Joins the test framework's fixture with the world, so that each test gets a world of its own and
// uses its members directly.
struct GameStateTest : ::testing::Test, testing::GameStateWorld {};

// Three ticks of 25 minutes give 7:00 and not 7:15, because the 15 minutes beyond the hour are not
// carried over.
TEST_F(GameStateTest, TheClockAdvancesByTheTickAndDropsTheExcessMinutes) {
  scenario.Data.MinutesPerTick = 25;
  auto game = Start();
  Play(*game, 3);
  EXPECT_EQ(game->Hour(), 7);
  EXPECT_EQ(game->Minute(), 0);  // 0, 25, 50, then 75 becomes the next hour's 0
}

TEST_F(GameStateTest, NightFollowsTheHourAndTheMonth) {
  struct Case {
    int64_t month, hour;
    bool night;
  };
  // Months count from 0. The pairs sit on both sides of the limits: in month 0 hour 7 is still
  // night and 8 is day, while in month 6 day already begins at 5 and lasts through 20.
  for (auto c : {Case{0, 7, true}, Case{0, 8, false}, Case{0, 18, true}, Case{6, 4, true},
                 Case{6, 5, false}, Case{6, 20, false}, Case{6, 21, true}, Case{11, 19, true},
                 Case{3, 12, false}, Case{9, 0, true}}) {
    gameData.Scenarios[0].StartMonth = c.month;
    gameData.Scenarios[0].StartHour = c.hour;
    EXPECT_EQ(Start()->IsNight(), c.night) << c.month << " " << c.hour;
  }
}

// At balance 4 side 0's unit goes from morale 100 to 140 and loses its fatigue, while side 1's
// morale stays at 100.
TEST_F(GameStateTest, CreationAppliesTheVariantAndTheBalance) {
  options.GameBalance = 4;
  auto& units = scenario.Units;
  for (int i = 0; i < 2; ++i) {
    units[kSide0][i].IsInGame = true;
    units[kSide0][i].XY = {10 + 2 * i, 4};
    units[kSide0][i].Morale = 100;
    units[kSide0][i].Fatigue = 50;
  }
  units[kSide0][1].VariantBitmap = 0b10;  // left out of variant 1
  units[kSide1][0].IsInGame = true;
  units[kSide1][0].XY = {20, 4};
  units[kSide1][0].Morale = 100;
  // Start(1) needs a second variant; a copy of the first keeps the other rules equal, so only the
  // bitmaps make a difference.
  scenario.Variants.push_back(scenario.Variants[0]);
  scenario.Terrain.Cities = {
      {.Owner = kSide1, .VictoryPoints = 5, .XY = {10, 4}, .Name = "A"},
      {.Owner = kSide1, .VictoryPoints = 4, .XY = {30, 4}, .VariantBitmap = 2, .Name = "B"}};
  auto game = Start(1);
  EXPECT_EQ(units[kSide0][0].Morale, 140);
  EXPECT_EQ(units[kSide0][0].Fatigue, 0);
  EXPECT_EQ(units[kSide1][0].Morale, 100);
  EXPECT_FALSE(units[kSide0][1].IsInGame);
  // Bit 1 of the bitmap leaves city B out of variant 1, which shows as a city of 0 points.
  EXPECT_EQ(scenario.Terrain.Cities[1].VictoryPoints, 0);
  // The unit standing on city A takes it: an odd city is a critical location.
  EXPECT_EQ(scenario.Terrain.Cities[0].Owner, kSide0);
  EXPECT_EQ(game->Score().CriticalLocationsCaptured[0], 1);
  // City A's 5 points pass from side 1 to side 0, while B's 4 points change neither total.
  EXPECT_EQ(game->Score().CitiesHeld, (std::array<int64_t, 2>{20 + 5, 30 - 5}));
  EXPECT_TRUE(game->TerrainTypeMap().ContainsUnit({10, 4}));  // side 0 is the player's
  EXPECT_FALSE(game->TerrainTypeMap().ContainsUnit({20, 4}));
}

TEST_F(GameStateTest, AStartAtNoonRunsTheTwelveHourEventBeforeInitialized) {
  gameData.Scenarios[0].StartHour = 12;
  auto& reinforcement = scenario.Units[kSide1][3];
  reinforcement.XY = {40, 10};
  // One half-day is left, so the event at noon brings the unit in at once.
  reinforcement.HalfDaysUntilAppear = 1;
  auto game = Start();
  // Playing 0 ticks still returns what the game sends up to and including Initialized, which is
  // where the start's own events show.
  auto messages = Play(*game, 0);
  ASSERT_EQ(messages.size(), 2u);
  ASSERT_TRUE(Is<sim::Reinforcements>(messages[0]));
  EXPECT_EQ(std::get<sim::Reinforcements>(messages[0]).Sides, (std::array<bool, 2>{false, true}));
  EXPECT_TRUE(Is<sim::Initialized>(messages[1]));
  EXPECT_TRUE(scenario.Units[kSide1][3].IsInGame);
}

TEST_F(GameStateTest, MidnightSendsWeatherSupplyAndTheDailyReportInOrder) {
  gameData.Scenarios[0].StartHour = 23;
  gameData.Scenarios[0].StartMinute = 30;
  auto game = Start();
  auto messages = Play(*game, 1);
  // Only the kind of each message is compared, by its index in the message variant, so the
  // contents do not matter here.
  std::vector<size_t> kinds;
  for (const auto& message : messages) {
    if (!Is<std::monostate>(message)) kinds.push_back(message.index());  // unit updates
  }
  const std::vector<size_t> expected = {
      sim::Message(sim::Initialized{}).index(),
      sim::Message(sim::TimeChanged{}).index(),
      sim::Message(sim::WeatherForecast{}).index(),
      sim::Message(sim::SupplyDistributionStart{}).index(),
      sim::Message(sim::SupplyDistributionEnd{}).index(),
      sim::Message(sim::DailyUpdate{}).index(),
  };
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(game->DaysElapsed(), 1);
  EXPECT_EQ(std::get<sim::DailyUpdate>(messages.back()).DaysRemaining, 10);
  EXPECT_EQ(game->Flashback().size(), 1u);
}

// With a length of 1 the game runs through the first midnight and stops at 18:00 of the following
// day, long before the 1000 ticks are used up. The clock's message still comes before the end of
// the game.
TEST_F(GameStateTest, TheGameEndsAt18OnTheDayItsLengthIsReached) {
  scenario.Variants[0].LengthInDays = 1;
  auto game = Start();
  auto messages = Play(*game, 1000);
  ASSERT_TRUE(Is<sim::GameOver>(messages.back()));
  EXPECT_TRUE(Is<sim::TimeChanged>(messages[messages.size() - 2]));
  EXPECT_EQ(game->DaysElapsed(), 1);
  EXPECT_EQ(game->Hour(), 18);
}

TEST_F(GameStateTest, ASaveLoadedIntoAFreshGameRestoresItExactly) {
  scenario.Units[kSide0][2].IsInGame = true;
  scenario.Units[kSide0][2].XY = {12, 6};
  // A save has one byte for the men, so 262 is stored as 255; wrapping would give 6.
  scenario.Units[kSide1][5].MenCount = 262;  // saturated, not wrapped
  auto game = Start();
  Play(*game, 60);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(game->Save(saved));

  // Both games share the fixture's scenario, so the load writes the saved units over the records
  // the first game played on.
  auto fresh = Start();
  ByteReader reader(saved);
  ASSERT_TRUE(fresh->Load(reader)) << "load failed";
  EXPECT_TRUE(reader.AtEnd());
  std::vector<uint8_t> again;
  ASSERT_TRUE(fresh->Save(again));
  EXPECT_EQ(again, saved);
  EXPECT_EQ(fresh->Hour(), game->Hour());
  EXPECT_EQ(scenario.Units[kSide1][5].MenCount, 255);
}

// Since the save does not hold these table bytes, a load must rebuild them from the day it
// restores. Loading day 1 into a game at day 2 has to take the second patch back, and loading it
// into a new game has to apply the first.
TEST(GameStateRules, ALoadHasTheRulesPatchesUpToItsDayAndNoneAfter) {
  // Offsets 300 and 301 lie in the move-speed table, beyond the rules image a save holds.
  struct PatchedWorld : testing::GameStateWorld {
    PatchedWorld() {
      scenario.Data.DataUpdates[0] = {.Day = 1, .Offset = 300, .Value = 77};
      scenario.Data.DataUpdates[1] = {.Day = 2, .Offset = 301, .Value = 78};
    }
    const auto& Speeds() const { return scenario.Data.MoveSpeedPerTerrainTypeAndUnit; }
  };
  PatchedWorld dayOne;
  auto dayOneGame = dayOne.Start();
  dayOne.Play(*dayOneGame, 40);  // past the first midnight
  std::vector<uint8_t> saved;
  ASSERT_TRUE(dayOneGame->Save(saved));
  ASSERT_EQ(dayOne.Speeds()[2][13], 77);

  PatchedWorld dayTwo;
  auto dayTwoGame = dayTwo.Start();
  dayTwo.Play(*dayTwoGame, 88);  // past the second midnight
  ASSERT_EQ(dayTwo.Speeds()[2][14], 78);
  ByteReader earlier(saved);
  ASSERT_TRUE(dayTwoGame->Load(earlier));
  EXPECT_EQ(dayTwo.Speeds(), dayOne.Speeds());

  PatchedWorld fresh;
  auto freshGame = fresh.Start();
  ByteReader reader(saved);
  ASSERT_TRUE(freshGame->Load(reader));
  EXPECT_EQ(fresh.Speeds(), dayOne.Speeds());
}

TEST_F(GameStateTest, AFailedLoadLeavesTheGameAsItWas) {
  auto game = Start();
  Play(*game, 3);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(game->Save(saved));
  // The units take 2 x 64 x 16 = 2048 bytes, then come one byte for the number of cities and 255
  // bytes of rules, so the state record starts at 2304.
  const size_t stateRecord = 2048 + 1 + 255;  // no cities on the minimal disk
  struct Case {
    std::vector<std::pair<size_t, uint8_t>> bytes;
    const char* message;
  };
  // A unit record has 16 bytes. In the cases below its byte 0 carries the in-game flag 0x80, byte
  // 1 the column and byte 11 the half-days until it arrives.
  const size_t unit2 = 2 * 16;
  const Case cases[] = {
      {{{stateRecord + 0, 60}}, "saved minute 60 is not valid (it must be below 60)"},
      {{{stateRecord + 3, 12}}, "saved month 12 is not valid (it must be below 12)"},
      {{{stateRecord + 9, 0x40}}, "saved commander flags 0x40 are not valid"},
      {{{stateRecord + 28, 1}}, "saved variant 1 is not valid (it must be below 1)"},
      {{{stateRecord + 31, 128}},
       "saved opponent's last updated unit 128 is not valid (it must be below 128)"},
      {{{stateRecord + 32, 4}}, "saved opponent's update step 4 is not valid (it must be below 4)"},
      {{{2048, 3}}, "mismatched number of cities, 3 vs 0"},
      {{{unit2, 0x80}, {unit2 + 1, 200}}, "saved unit 2 of side 0 stands off the map at (200, 0)"},
      // Out of the game, due to arrive in a half-day.
      {{{unit2, 0}, {unit2 + 1, 200}, {unit2 + 11, 1}},
       "saved unit 2 of side 0 stands off the map at (200, 0)"},
      // Rules byte 168, the minutes of a tick.
      {{{2048 + 1 + 168, 0}}, "saved rules image refused (the rules give a tick of 0 minutes)"},
  };
  for (const auto& c : cases) {
    // Each case damages its own copy, so that exactly one error is there to be reported.
    auto damaged = saved;
    for (auto [offset, value] : c.bytes) damaged[offset] = value;
    std::vector<uint8_t> before;
    // Saving before and after the refused load shows that nothing was changed on the way to the
    // error, even when the bad byte comes late in the data.
    ASSERT_TRUE(game->Save(before));
    ByteReader reader(damaged);
    auto loaded = game->Load(reader);
    ASSERT_FALSE(loaded) << c.message;
    EXPECT_EQ(loaded.error().message, c.message);
    std::vector<uint8_t> after;
    ASSERT_TRUE(game->Save(after));
    EXPECT_EQ(after, before);
  }
  std::vector<uint8_t> cut(saved.begin(), saved.end() - 3);
  ByteReader reader(cut);
  EXPECT_EQ(game->Load(reader).error().message, "unexpected EOF");
}

TEST_F(GameStateTest, BrokenInvariantNamesTheRuleThatFails) {
  // The change is made to a running game's unit or to the earlier score it is compared with. The
  // expected text is a part of the message; an empty one means that no rule is broken.
  struct Case {
    std::function<void(data::Unit&, sim::Score&)> change;
    std::string expected;
  };
  const Case cases[] = {
      {[](data::Unit&, sim::Score&) {}, ""},
      {[](data::Unit& u, sim::Score&) {
         u.XY = {200, 4};
       },
       "stands off the map at 200,4"},
      {[](data::Unit& u, sim::Score&) {
         // The opponent's lists were made for 10,4 when the game was created, so a direct move
         // leaves them out of step.
         u.XY = {12, 4};  // moved without telling the opponent
       },
       "the opponent sees no unit at 12,4, the lists"},
      {[](data::Unit& u, sim::Score&) { u.MenCount = -1; }, "has -1 men"},
      {[](data::Unit& u, sim::Score&) { u.Fatigue = 256; }, "has fatigue 256"},
      {[](data::Unit& u, sim::Score&) { u.TargetFormation = 8; }, "target formation 8"},
      {[](data::Unit& u, sim::Score&) {
         // The position off the map is accepted here because the unit is no longer in the game.
         u.IsInGame = false, u.XY = {200, 4};
       },
       ""},
      {[](data::Unit&, sim::Score& before) { before.MenLost[1] = 1; }, "side 1's losses fell"},
  };
  data::Unit& unit = scenario.Units[kSide0][0];
  unit.IsInGame = true;
  unit.XY = {10, 4};
  const data::Unit sound = unit;
  for (const auto& [change, expected] : cases) {
    // The unit must be restored before Start, or the new game would be built on the damage of the
    // previous case.
    unit = sound;
    auto game = Start();
    sim::Score before = game->Score();
    change(unit, before);
    const auto broken = BrokenInvariant(*game, *gameData.Map, before);
    if (expected.empty()) {
      EXPECT_EQ(broken, std::nullopt) << broken.value_or("");
    } else {
      ASSERT_TRUE(broken) << expected;
      EXPECT_NE(broken->find(expected), std::string::npos) << *broken;
    }
  }
}

}  // namespace
}  // namespace halvorn::game
