#include <gtest/gtest.h>

#include "support/ai_world.h"

namespace halvorn::ai {
namespace {

using data::kSide0;
using data::kSide1;
using data::kSides;
using data::MapCoords;
using data::Side;
using testing::AIWorld;
using testing::WithInterface;

// Every terrain type but the blocked one lets `type` move at `speed`.
void SetSpeed(AIWorld& world, int64_t type, int64_t speed) {
  for (size_t terrainType = 0; terrainType < 7; ++terrainType) {
    world.rules.MoveSpeedPerTerrainTypeAndUnit[terrainType][static_cast<size_t>(type)] = speed;
  }
}

struct Moved {
  Movement result;
  MessageSlot message;
  int64_t objectiveScore = 0;
  std::vector<sim::Message> messages;
};

Moved Move(AIWorld& world, Unit& unit, int64_t weather = 0,
           const std::function<bool(const sim::Message&)>& answer = nullptr) {
  Moved moved;
  moved.messages = WithInterface(
      [&](sim::MessageSync& sync) {
        moved.result = world.Opponent().performUnitMovement(unit, moved.message,
                                                            moved.objectiveScore, weather, sync);
      },
      answer);
  return moved;
}

std::vector<sim::UnitMove> UnitMoves(const std::vector<sim::Message>& messages) {
  std::vector<sim::UnitMove> moves;
  for (const auto& message : messages) {
    if (auto move = std::get_if<sim::UnitMove>(&message)) moves.push_back(*move);
  }
  return moves;
}

// A unit of type 0 at (10, 10) heading for `objective`, with a general of 8s, no fatigue and
// full supply. With a terrain speed of 200 one hex then costs 8192 / (1600 + 1) = 5 points.
Unit Marcher(AIWorld& world, Side side, UnitCoords objective, OrderType order) {
  Unit& unit = world.Place(side, 0, {10, 10});
  unit.Objective = objective;
  unit.Order = order;
  return unit;
}

TEST(PerformUnitMovement, MarchesHexByHexToItsObjective) {
  for (Side side : kSides) {  // the player sees side 0's units only
    SCOPED_TRACE(side.Index());
    AIWorld world;
    SetSpeed(world, 0, 200);
    world.rules.Data176[3][0] = 2;
    world.rules.Data176[3][1] = 13;  // only the low three bits count: formation 5
    world.rules.Data173 = 3;
    Unit unit = Marcher(world, side, {20, 10}, OrderType::Move);

    Moved moved = Move(world, unit);
    EXPECT_EQ(moved.result.sxy, (UnitCoords{20, 10}));
    EXPECT_FALSE(moved.result.quit);
    EXPECT_EQ(unit.XY, (UnitCoords{20, 10}));
    EXPECT_EQ(unit.Objective.X, 0);
    EXPECT_EQ(unit.TargetFormation, 5);
    EXPECT_EQ(unit.Fatigue, 15);  // 3 per hex
    ASSERT_TRUE(moved.message);
    EXPECT_TRUE(std::holds_alternative<sim::WeHaveReachedOurObjective>(*moved.message));

    auto moves = UnitMoves(moved.messages);
    if (side == kSide1) {
      EXPECT_TRUE(moves.empty());
      continue;
    }
    ASSERT_EQ(moves.size(), 5u);
    for (size_t i = 0; i < moves.size(); ++i) {
      const int64_t x = 5 + static_cast<int64_t>(i);
      EXPECT_EQ(moves[i].XY0, (MapCoords{x, 10}));
      EXPECT_EQ(moves[i].XY1, (MapCoords{x + 1, 10}));
      EXPECT_EQ(moves[i].Unit.XY, (UnitCoords{2 * x, 10}));  // the unit before the step
    }
    EXPECT_TRUE(world.terrainTypes.ContainsUnit({20, 10}));
    EXPECT_FALSE(world.terrainTypes.ContainsUnit({10, 10}));
  }
}

TEST(PerformUnitMovement, AUnitOnItsObjectiveTakesItsStandingFormation) {
  AIWorld world;
  world.rules.Data176[1][0] = 1;
  world.rules.Data176[1][1] = 3;
  Unit unit = Marcher(world, kSide0, {10, 10}, OrderType::Defend);
  Moved moved = Move(world, unit);
  EXPECT_EQ(moved.result.sxy, (UnitCoords{0, 0}));
  EXPECT_EQ(unit.XY, (UnitCoords{10, 10}));
  EXPECT_EQ(unit.Objective.X, 0);
  EXPECT_EQ(unit.TargetFormation, 3);
  EXPECT_FALSE(moved.message);
  EXPECT_TRUE(moved.messages.empty());
}

TEST(PerformUnitMovement, ARangedUnitStopsWithinRangeOfItsAttackObjective) {
  struct Case {
    OrderType order;
    int64_t objectiveX;
    int64_t x;  // where the unit stops
    bool ranged;
  } cases[] = {
      {OrderType::Attack, 14, 10, true},   // two hexes, twice the range
      {OrderType::Attack, 16, 12, true},   // three: one hex nearer, then in range
      {OrderType::Defend, 14, 14, false},  // only an attack fires from afar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objectiveX);
    AIWorld world;
    SetSpeed(world, 0, 200);
    world.rules.AttackRange[0] = 1;
    Unit unit = Marcher(world, kSide0, {c.objectiveX, 10}, c.order);
    Moved moved = Move(world, unit);
    EXPECT_EQ(unit.LongRangeAttack, c.ranged);
    EXPECT_EQ(moved.objectiveScore, c.ranged ? 7 : 0);
    EXPECT_EQ(unit.XY, (UnitCoords{c.x, 10}));
    if (c.ranged) {
      EXPECT_EQ(moved.result.sxy, (UnitCoords{c.objectiveX, 10}));
    }
  }
}

TEST(PerformUnitMovement, BlockedPaths) {
  // Heading right, the first pair of neighbours is (12, 10) twice, the second (11, 9) and
  // (11, 11).
  const std::vector<UnitCoords> ahead = {{12, 10}}, all = {{12, 10}, {11, 9}, {11, 11}};
  struct Case {
    const char* name;
    Side blockerSide;
    std::vector<UnitCoords> blockers;
    OrderType order;
    UnitCoords objective;
    bool moves;
    UnitCoords sxy;  // checked when the unit stays
  } cases[] = {
      {"an enemy is the attack's target",
       kSide1,
       ahead,
       OrderType::Attack,
       {20, 10},
       false,
       {12, 10}},
      {"around an enemy", kSide1, ahead, OrderType::Defend, {20, 10}, true, {}},
      {"around a friend", kSide0, ahead, OrderType::Attack, {20, 10}, true, {}},
      {"a friend on the objective", kSide0, ahead, OrderType::Move, {12, 10}, false, {12, 10}},
      {"enemies all round", kSide1, all, OrderType::Defend, {20, 10}, false, {}},
      {"friends all round", kSide0, all, OrderType::Attack, {20, 10}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AIWorld world;
    SetSpeed(world, 0, 200);
    for (size_t i = 0; i < c.blockers.size(); ++i) {
      world.Place(c.blockerSide, 10 + static_cast<int64_t>(i), c.blockers[i]);
    }
    Unit unit = Marcher(world, kSide0, c.objective, c.order);
    Moved moved = Move(world, unit);
    auto moves = UnitMoves(moved.messages);
    if (!c.moves) {
      EXPECT_EQ(unit.XY, (UnitCoords{10, 10}));
      EXPECT_TRUE(moves.empty());
      if (c.sxy.X != 0) {
        EXPECT_EQ(moved.result.sxy, c.sxy);
      }
      continue;
    }
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(moves[0].XY1 == (MapCoords{5, 9}) || moves[0].XY1 == (MapCoords{5, 11}));
  }
}

TEST(PerformUnitMovement, ACostFollowsTerrainGeneralFatigueWeatherAndGame) {
  // The objective lies 6 hexes to the right; the number of hexes marched shows the cost.
  struct Case {
    data::Game game;
    int64_t terrainSpeed, generalMovement, weather;
    bool ignoresWeather;
    int64_t hexes;
  } cases[] = {
      {0, 126, 13, 0, false, 6},  // speed 1638: 8192 / 1639 = 4 points a hex
      {1, 126, 13, 0, false, 5},  // 8192 / 1638 = 5
      {2, 126, 13, 0, false, 6},  // 8184 / 1638 = 4
      {0, 80, 8, 8, false, 1},    // speed 640 at night: 16384 / 641 = 25
      {0, 126, 13, 8, true, 6},   // a type the weather does not slow
      {2, 120, 8, 8, false, 1},   // speed 960 at night: 24568 / 960 = 25
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "game " << c.game << ", speed " << c.terrainSpeed << ", weather " << c.weather);
    AIWorld world(c.game);
    SetSpeed(world, 0, c.terrainSpeed);
    world.rules.UnitMask2[0] = c.ignoresWeather;
    Unit unit = Marcher(world, kSide1, {22, 10}, OrderType::Move);
    unit.General.Movement = c.generalMovement;
    Move(world, unit, c.weather);
    EXPECT_EQ(unit.XY, (UnitCoords{10 + 2 * c.hexes, 10}));
  }
}

TEST(PerformUnitMovement, FormationStateFatigueAndSupplyScaleTheSpeed) {
  // Terrain speed 80 and a general of 8 give speed 640, 8192 / 641 = 12 points a hex: two
  // hexes for sure. Each change halves the speed to 320, 8192 / 321 = 25 points: one hex.
  struct Case {
    const char* name;
    std::function<void(AIWorld&, Unit&)> change;
    int64_t hexes;
  } cases[] = {
      {"fresh",
       [](AIWorld&, Unit& u) {
         u.Objective = {14, 10};
       },
       2},
      {"formation",
       [](AIWorld& w, Unit& u) {
         u.Formation = 3;
         w.rules.Data192[3] = 4;
       },
       1},
      {"next to an enemy",
       [](AIWorld& w, Unit& u) {
         u.State4 = true;
         w.rules.Data200Low[0] = 4;
       },
       1},
      {"tired", [](AIWorld&, Unit& u) { u.Fatigue = 255; }, 1},            // (512 - 255) / 32 = 8
      {"out of supply", [](AIWorld&, Unit& u) { u.SupplyLevel = 0; }, 1},  // / 32
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AIWorld world;
    SetSpeed(world, 0, 80);
    Unit unit = Marcher(world, kSide1, {30, 10}, OrderType::Move);
    c.change(world, unit);
    Move(world, unit);
    EXPECT_EQ(unit.XY, (UnitCoords{10 + 2 * c.hexes, 10}));
  }
}

TEST(PerformUnitMovement, ACostBelowOneCountsAsOne) {
  AIWorld world;
  SetSpeed(world, 0, 255);
  world.rules.Data192[0] = 255;
  Unit unit = Marcher(world, kSide1, {100, 10}, OrderType::Move);
  unit.General.Movement = 15;  // speed 121920: 8192 / 121921 = 0
  Move(world, unit);
  EXPECT_EQ(unit.XY, (UnitCoords{60, 10}));  // 25 hexes for 25 points
}

TEST(PerformUnitMovement, ASpeedOfZeroMovesOnlyInGameZero) {
  // In game 0 the step costs 8192 / (0 + 1) and is taken when the draw after the path step's
  // one is at most 25; find a seed for which it is.
  uint64_t seed = 1;
  for (;; ++seed) {
    Random reference(seed);
    reference.Uniform(2);
    if (reference.Uniform(8192) <= 25) break;
  }
  for (data::Game game : {0, 1, 2}) {
    SCOPED_TRACE(game);
    AIWorld world(game);
    world.random = Random(seed);
    SetSpeed(world, 0, 200);
    Unit unit = Marcher(world, kSide1, {20, 10}, OrderType::Move);
    unit.General.Movement = 0;
    Move(world, unit);
    EXPECT_EQ(unit.XY, (UnitCoords{game == 0 ? 12 : 10, 10}));
  }
}

TEST(PerformUnitMovement, AStraightMoverGoesToItsObjectiveInOneStep) {
  AIWorld world;
  SetSpeed(world, 0, 200);
  world.rules.Data32_64[0] = true;
  Unit unit = Marcher(world, kSide0, {30, 10}, OrderType::Move);
  Moved moved = Move(world, unit);
  EXPECT_EQ(unit.XY, (UnitCoords{30, 10}));
  EXPECT_EQ(moved.objectiveScore, 1);  // the terrain type of the objective
  auto moves = UnitMoves(moved.messages);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].XY1, (MapCoords{15, 10}));

  // Never off the map, even where the blocked row would allow it.
  world.rules.MoveSpeedPerTerrainTypeAndUnit[7][0] = 200;
  unit.Objective = {200, 10};
  Move(world, unit);
  EXPECT_EQ(unit.XY, (UnitCoords{30, 10}));

  // In game 2 only in formation 0; in another, a UnitMask5 type does not move at all.
  AIWorld game2(2);
  SetSpeed(game2, 0, 200);
  game2.rules.Data32_64[0] = game2.rules.UnitMask5[0] = true;
  Unit other = Marcher(game2, kSide1, {30, 10}, OrderType::Move);
  other.Formation = 1;
  moved = Move(game2, other);
  EXPECT_EQ(other.XY, (UnitCoords{10, 10}));
  EXPECT_EQ(moved.result.sxy, (UnitCoords{12, 10}));
}

TEST(PerformUnitMovement, AComputerDefenderInContactNextToItsObjectiveTakesItsStandingFormation) {
  for (Side side : kSides) {  // side 0 is the player's
    SCOPED_TRACE(side.Index());
    AIWorld world;
    world.rules.Data176[1][0] = 1;
    world.rules.Data176[1][1] = 3;
    world.Place(side, 5, {12, 10});  // a friend on the objective
    Unit unit = Marcher(world, side, {12, 10}, OrderType::Defend);
    unit.InContactWithEnemy = true;
    Move(world, unit);
    EXPECT_EQ(unit.TargetFormation, side == kSide1 ? 3 : 1);
  }
}

TEST(PerformUnitMovement, EnteringAnEnemyCityCapturesIt) {
  struct Case {
    Side owner;
    int64_t victoryPoints;
    bool captured;
    int64_t critical;
  } cases[] = {{kSide1, 5, true, 1}, {kSide1, 4, true, 0}, {kSide0, 5, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.victoryPoints);
    AIWorld world;
    SetSpeed(world, 0, 200);
    world.terrain.Cities.push_back(
        {.Owner = c.owner, .VictoryPoints = c.victoryPoints, .XY = {12, 10}, .Name = "ARDEN"});
    world.score.CitiesHeld = {10, 20};
    Unit unit = Marcher(world, kSide0, {20, 10}, OrderType::Reserve);
    Moved moved = Move(world, unit);
    const int64_t gain = c.captured ? c.victoryPoints : 0;
    EXPECT_EQ(world.score.CitiesHeld, (std::array<int64_t, 2>{10 + gain, 20 - gain}));
    EXPECT_EQ(world.score.CriticalLocationsCaptured, (std::array<int64_t, 2>{c.critical, 0}));
    EXPECT_EQ(world.terrain.Cities[0].Owner, kSide0);
    if (!c.captured) {
      EXPECT_EQ(unit.XY, (UnitCoords{20, 10}));
      EXPECT_FALSE(moved.message);
      continue;
    }
    EXPECT_EQ(unit.XY, (UnitCoords{12, 10}));  // the march ends in the city
    ASSERT_TRUE(moved.message);
    EXPECT_EQ(sim::String(*moved.message), "WE HAVE CAPTURED ARDEN");
    EXPECT_EQ(std::get<sim::WeHaveCaptured>(*moved.message).city.Owner, kSide0);
  }
}

TEST(PerformUnitMovement, AStopAnswerEndsTheMarch) {
  AIWorld world;
  SetSpeed(world, 0, 200);
  Unit unit = Marcher(world, kSide0, {20, 10}, OrderType::Move);
  world.terrainTypes.showUnit(unit);
  Moved moved = Move(world, unit, 0, [](const sim::Message&) { return false; });
  EXPECT_TRUE(moved.result.quit);
  EXPECT_EQ(moved.result.sxy, (UnitCoords{12, 10}));
  EXPECT_EQ(moved.messages.size(), 1u);
  EXPECT_EQ(unit.XY, (UnitCoords{10, 10}));
  EXPECT_FALSE(world.terrainTypes.ContainsUnit({10, 10}));
}

TEST(FindBestMoveFromTowards, TakesTheFasterOfTwoNeighbours) {
  AIWorld world;
  world.SetTile({11, 9}, 1);   // forest, terrain type 5
  world.SetTile({11, 11}, 2);  // open ground, type 1
  world.rules.MoveSpeedPerTerrainTypeAndUnit[5][3] = 2;
  world.rules.MoveSpeedPerTerrainTypeAndUnit[1][3] = 6;
  for (int i = 0; i < 8; ++i) {  // speed 6 beats 2 whatever the draw
    Step step = world.Opponent().findBestMoveFromTowards({10, 10}, {20, 10}, 3, 1);
    EXPECT_EQ(step.hex, (UnitCoords{11, 11}));
    EXPECT_EQ(step.speed, 6);
  }
  // A neighbour off the map is the tile itself at speed 0.
  Step step = world.Opponent().findBestMoveFromTowards({0, 10}, {-10, 10}, 3, 0);
  EXPECT_EQ(step.hex, (UnitCoords{0, 10}));
  EXPECT_EQ(step.speed, 0);
}

}  // namespace
}  // namespace halvorn::ai
