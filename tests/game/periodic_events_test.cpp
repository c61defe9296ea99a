#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_state_world.h"

namespace halvorn::game {
namespace {

using data::kSide0;
using data::kSide1;
using data::kSides;
using data::Side;
using testing::GameStateWorld;
using testing::Is;

constexpr data::UnitCoords kHex{10, 4};

// The draw that follows all the draws of a run: equal for two generators only if both made the
// same draws before.
int64_t NextDraw(Random& random) {
  return random.Uniform(int64_t{1} << 40);
}

// Takes every unit's supply line away (an empty record has one), so that no unit counts for
// replacements or the update rate unless a test gives it one.
void WithoutSupplyLines(GameStateWorld& world) {
  for (Side side : kSides) {
    for (auto& unit : world.scenario.Units[side]) unit.HasSupplyLine = false;
  }
}

data::Unit& InGame(GameStateWorld& world, Side side, int64_t index, data::UnitCoords xy) {
  data::Unit& unit = world.scenario.Units[side][static_cast<size_t>(index)];
  unit.IsInGame = true;
  unit.XY = xy;
  unit.MenCount = 100;
  return unit;
}

TEST(EveryHour, UsesSupplyAtTheAverageDailyRate) {
  struct Case {
    int64_t avgDailyUse;
    bool usesSupplies;
    int64_t before, after;
  };
  for (auto c :
       {Case{24, true, 5, 4}, Case{100, true, 0, 0}, Case{0, true, 5, 5}, Case{24, false, 5, 5}}) {
    GameStateWorld world;
    world.scenario.Data.AvgDailySupplyUse = c.avgDailyUse;
    world.scenario.Data.UnitUsesSupplies[0] = c.usesSupplies;
    InGame(world, kSide0, 0, kHex).SupplyLevel = c.before;
    auto game = world.Start();
    world.Play(*game, 0);  // Init runs the hourly event of the starting hour
    EXPECT_EQ(world.scenario.Units[kSide0][0].SupplyLevel, c.after)
        << c.avgDailyUse << c.usesSupplies;
  }
}

// Side 1's unit 3, due to appear on kHex at the half-day of a noon start.
TEST(Every12Hours, AUnitAppearsOnAFreeHexThatNoEnemyCityHolds) {
  struct Case {
    bool occupied;
    Side cityOwner;
    int64_t cityPoints;  // no city when the points are negative
    int64_t invProbability;
    bool drawn, appears;
  };
  for (auto c : {
           Case{false, kSide0, -1, 0, false, true},  // sure to appear: nothing drawn
           Case{false, kSide0, -1, 1, true, true},   // a draw from 0..0
           Case{true, kSide0, -1, 5, false, false},  // an occupied hex draws nothing
           Case{false, kSide0, 1, 0, false, false},  // an enemy city blocks
           Case{false, kSide0, 0, 0, false, true},   // a city of no points is no city
           Case{false, kSide1, 2, 0, false, true},   // the unit's own city does not block
       }) {
    GameStateWorld world;
    world.gameData.Scenarios[0].StartHour = 12;
    if (c.occupied) InGame(world, kSide0, 0, kHex);
    if (c.cityPoints >= 0) {
      data::City city;
      city.Owner = c.cityOwner;
      city.VictoryPoints = c.cityPoints;
      city.XY = kHex;
      world.scenario.Terrain.Cities.push_back(city);
    }
    data::Unit& due = world.scenario.Units[kSide1][3];
    due.XY = kHex;
    due.MenCount = 100;
    due.HalfDaysUntilAppear = 1;
    due.InvAppearProbability = c.invProbability;
    auto game = world.Start();
    const auto messages = world.Play(*game, 0);

    const std::string label =
        fmt::format("{} {} {} {}", c.occupied, c.cityOwner, c.cityPoints, c.invProbability);
    EXPECT_EQ(world.scenario.Units[kSide1][3].IsInGame, c.appears) << label;
    EXPECT_EQ(world.scenario.Units[kSide1][3].HalfDaysUntilAppear, c.appears ? 0 : 1) << label;
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(Is<sim::Reinforcements>(messages.front()), c.appears) << label;
    Random expected(7);
    if (c.drawn) expected.Uniform(c.invProbability);
    expected.Uniform(24);  // the hourly supply use
    EXPECT_EQ(NextDraw(world.random), NextDraw(expected)) << label;
  }
}

TEST(Every12Hours, ReplacementsDrawMenThenTanksForUnitsWithASupplyLine) {
  GameStateWorld world;
  world.gameData.Scenarios[0].StartHour = 12;
  auto& rules = world.scenario.Data;
  rules.MenCountLimit[0] = rules.TankCountLimit[0] = 200;
  rules.MenReplacementRate = {-32, 0};  // side 0: nothing drawn; side 1: drawn, adds 0
  rules.TankReplacementRate = {1000, 31};
  WithoutSupplyLines(world);
  auto& units = world.scenario.Units;
  struct Expected {
    Side side;
    int64_t index, men, tanks;
  };
  // Side 0's unit 0 waits off the map, unit 1 stands at its limits, side 1's unit 0 is in the
  // game; side 1's unit 1 has no supply line.
  for (auto [side, index] : {std::pair{kSide0, 0}, {kSide0, 1}, {kSide1, 0}, {kSide1, 1}}) {
    data::Unit& unit = units[side][static_cast<size_t>(index)];
    unit.HasSupplyLine = !(side == kSide1 && index == 1);
    unit.MenCount = unit.TankCount = index == 1 && side == kSide0 ? 200 : 10;
  }
  InGame(world, kSide1, 0, kHex).MenCount = 10;
  auto game = world.Start();
  world.Play(*game, 0);

  Random replica(7);
  const int64_t side0Tanks = 10 + replica.Uniform(1032) / 32;
  const int64_t side1Men = 10 + replica.Uniform(32) / 32;
  const int64_t side1Tanks = 10 + replica.Uniform(63) / 32;
  replica.Uniform(24);
  for (auto e : {Expected{kSide0, 0, 10, side0Tanks}, Expected{kSide0, 1, 200, 200},
                 Expected{kSide1, 0, side1Men, side1Tanks}, Expected{kSide1, 1, 10, 10}}) {
    const data::Unit& unit = units[e.side][static_cast<size_t>(e.index)];
    EXPECT_EQ(unit.MenCount, e.men) << e.side.Index() << " " << e.index;
    EXPECT_EQ(unit.TankCount, e.tanks) << e.side.Index() << " " << e.index;
  }
  EXPECT_GT(side0Tanks, 10);
  EXPECT_EQ(NextDraw(world.random), NextDraw(replica));
}

// A run from 23:30 into the new day.
struct Midnight {
  GameStateWorld world;
  Midnight() {
    world.gameData.Scenarios[0].StartHour = 23;
    world.gameData.Scenarios[0].StartMinute = 30;
  }
};

TEST(EveryDay, TheWeatherIsDrawnFromTheSeasonsFourEntries) {
  for (int64_t month = 0; month < 12; ++month) {
    int64_t changes = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      Midnight midnight;
      GameStateWorld& world = midnight.world;
      world.gameData.Scenarios[0].StartMonth = month;
      world.gameData.Scenarios[0].StartWeather = 99;
      for (size_t i = 0; i < 16; ++i) world.scenario.Data.PossibleWeather[i] = uint8_t(i + 1);
      world.random = Random(seed);
      auto game = world.Start();
      const auto messages = world.Play(*game, 1);

      Random replica(seed);
      replica.Uniform(24);  // the hourly events of 23:00 and 0:00
      replica.Uniform(24);
      const int64_t rnd = replica.Uniform(256);
      const int64_t expected = rnd < 140 ? rnd / 35 + month / 3 * 4 + 1 : 99;
      changes += rnd < 140;
      auto forecast = std::ranges::find_if(messages, Is<sim::WeatherForecast>);
      ASSERT_NE(forecast, messages.end());
      EXPECT_EQ(std::get<sim::WeatherForecast>(*forecast).Weather, expected) << month << seed;
    }
    EXPECT_GT(changes, 0) << month;
  }
}

TEST(EveryDay, AppliesTheRuleChangesOfTheDayAfterTheSupply) {
  Midnight midnight;
  GameStateWorld& world = midnight.world;
  auto& rules = world.scenario.Data;
  rules.DataUpdates[0] = {.Day = 1, .Offset = 162, .Value = 9};
  rules.DataUpdates[1] = {.Day = 2, .Offset = 163, .Value = 9};
  rules.DataUpdates[2] = {.Day = 1, .Offset = 173, .Value = 4};
  auto game = world.Start();
  world.Play(*game, 1);
  EXPECT_EQ(rules.Data162, 9);
  EXPECT_EQ(rules.Data163, 0);
  EXPECT_EQ(rules.Data173, 4);
}

TEST(EveryDay, TheUpdateRateCountsUnitsInTheGameOrWithoutASupplyLine) {
  Midnight midnight;
  GameStateWorld& world = midnight.world;
  world.scenario.Data.UnitUpdatesPerTimeIncrement = 64;
  WithoutSupplyLines(world);
  auto& units = world.scenario.Units;
  for (auto& unit : units[kSide0]) unit.HasSupplyLine = true;  // waiting: not counted
  for (int i = 0; i < 37; ++i) units[kSide1][static_cast<size_t>(i)].HasSupplyLine = true;
  InGame(world, kSide1, 36, kHex);  // in the game: counted
  auto game = world.Start();        // and 27 without a line
  const auto messages = world.Play(*game, 2);

  std::vector<int64_t> updatesPerTick(1, 0);
  for (const auto& message : messages) {
    if (Is<sim::TimeChanged>(message)) updatesPerTick.push_back(0);
    // A unit update hands over the unit's message, or none.
    if (Is<std::monostate>(message) || Is<sim::MessageFromUnit>(message)) {
      updatesPerTick.back() += 1;
    }
  }
  // Half the rule's value before the first day; then 64 x 28 / 128 + 1.
  EXPECT_EQ(updatesPerTick, (std::vector<int64_t>{32, 15, 0}));
}

}  // namespace
}  // namespace halvorn::game
