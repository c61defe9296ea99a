#include <gtest/gtest.h>

#include "support/ai_world.h"

namespace halvorn::ai {
namespace {

using data::kSide0;
using data::kSide1;
using testing::AIWorld;

struct Choice {
  OrderType order;
  bool ok;
  int64_t numEnemyNeighbours;
};

Choice BestOrder(AIWorld& world, Unit& unit, int64_t numEnemyNeighbours) {
  auto [order, ok] = world.Opponent().bestOrder(unit, numEnemyNeighbours);
  return {order, ok, numEnemyNeighbours};
}

TEST(BestOrder, ThePlayersOrderStandsUnlessTheUnitHasLocalCommand) {
  struct Case {
    OrderType order;
    int64_t objectiveX;
    bool localCommand;
    OrderType expected;
    bool ok;
  };
  const Case cases[] = {
      {OrderType::Defend, 0, false, OrderType::Reserve, false},
      {OrderType::Move, 0, false, OrderType::Reserve, false},
      {OrderType::Attack, 30, false, OrderType::Reserve, false},
      {OrderType::Attack, 0, false, OrderType::Attack, true},
      {OrderType::Reserve, 0, false, OrderType::Reserve, true},
      {OrderType::Move, 30, true, OrderType::Move, true},
  };
  for (const Case& c : cases) {
    AIWorld world;  // side 0 is the player's
    Unit unit = world.Place(kSide0, 0, {42, 22});
    unit.Order = c.order;
    unit.Objective = {c.objectiveX, 30};
    unit.HasLocalCommand = c.localCommand;
    Unit expected = unit;
    expected.HasLocalCommand = c.ok;

    auto choice = BestOrder(world, unit, 1);
    EXPECT_EQ(choice.order, c.expected) << ToString(c.order) << " " << c.objectiveX;
    EXPECT_EQ(choice.ok, c.ok);
    EXPECT_EQ(choice.numEnemyNeighbours, 1);
    EXPECT_EQ(unit, expected);
    EXPECT_EQ(world.Opponent().update, std::nullopt);  // no maps were built
  }
}

TEST(BestOrder, AnOrderChosenInThisSupplyPeriodStands) {
  AIWorld world;
  Unit unit = world.Place(kSide1, 0, {42, 22});
  unit.OrderBit4 = true;
  unit.Order = OrderType::Attack;
  const Unit before = unit;
  auto choice = BestOrder(world, unit, 0);
  EXPECT_EQ(choice.order, OrderType::Attack);
  EXPECT_TRUE(choice.ok);
  EXPECT_EQ(unit, before);
  EXPECT_EQ(world.Opponent().map0[1][5][5], 0);  // no maps were built
}

// A supplied computer unit (side 1) alone in block (1, 1), and an enemy city in block (2, 1)
// that draws it away. The maps are not built yet.
struct MarchWorld : AIWorld {
  explicit MarchWorld(data::Game game = 0) : AIWorld(game) {
    for (auto& column : terrain.Coeffs) column.fill(8);
    terrain.Cities = {{.Owner = kSide0, .VictoryPoints = 16, .XY = {72, 20}, .Name = "X"}};
    Place(kSide1, 0, {40, 20}).Order = OrderType::Defend;
    units[kSide1][0].TargetFormation = 3;
  }
  Unit unit() const { return units[kSide1][0]; }
};

TEST(BestOrder, AUnitWithoutEnemiesAroundMarchesToTheBestBlock) {
  MarchWorld world;
  Unit unit = world.unit();
  auto choice = BestOrder(world, unit, 0);
  // Own block: 6 x 16 / 13 = 7, x 9 / 8 = 7, doubled 14. Block (2, 1): its troop difference
  // 0 counts as 10, 12 x 16 / 10 = 19, x 7 / 8 = 16.
  EXPECT_EQ(choice.order, OrderType::Reserve);
  EXPECT_FALSE(choice.ok);
  EXPECT_EQ(unit.Objective, (UnitCoords{80, 24}));
  EXPECT_EQ(unit.Order, OrderType::Reserve);
  EXPECT_EQ(unit.TargetFormation, 0);
  EXPECT_FALSE(unit.OrderBit4);
  EXPECT_EQ(world.Opponent().map2_0[1][1][1], 7);  // |13 - 6|
  EXPECT_EQ(world.Opponent().map2_0[1][2][1], 6);  // (100 + 8) / 16

  MarchWorld game2(2);
  unit = game2.unit();
  EXPECT_FALSE(BestOrder(game2, unit, 0).ok);
  EXPECT_EQ(unit.Objective.Y, 24);
  EXPECT_TRUE(unit.Objective.X == 80 || unit.Objective.X == 82 || unit.Objective.X == 84);
}

TEST(BestOrder, SomeUnitsNeverMarchFar) {
  MarchWorld strong;  // a unit type scoring above 7, in games 0 and 1
  strong.rules.UnitScores[0] = 8;
  MarchWorld fixed(2);  // a fixed unit type in game 2
  fixed.rules.UnitMask0[0] = true;
  MarchWorld cutOff;  // a unit without a supply line
  cutOff.units[kSide1][0].HasSupplyLine = false;
  MarchWorld nearEnemy;  // enemy troops in the next cell
  nearEnemy.Place(kSide0, 0, {50, 26}).SeenByEnemy = true;
  for (MarchWorld* world : {&strong, &fixed, &cutOff, &nearEnemy}) {
    Unit unit = world->unit();
    EXPECT_TRUE(BestOrder(*world, unit, 0).ok);
    EXPECT_NE(unit.Objective, (UnitCoords{80, 24}));
  }
}

// A computer unit (side 1) of 100 men (strength 13) in the middle of cell (5, 5), the maps
// already built for its side: the unit itself in its cell and enemy troops in the cell to its
// right.
struct TacticalWorld : AIWorld {
  explicit TacticalWorld(data::Game game = 0) : AIWorld(game) {
    Place(kSide1, 0, {42, 22});
    ai.update = kSide1;
    ai.map0[1][5][5] = ai.map3[1][5][5] = 13;
    ai.map1[1][5][5] = 26;
    ai.map0[0][6][5] = 4;
    ai.map1[0][6][5] = 3;
  }
  Unit unit() const { return units[kSide1][0]; }
};

TEST(BestOrder, AUnitMovesToTheCellItGainsMostIn) {
  TacticalWorld world;
  Unit unit = world.unit();
  Random reference(1);
  const int64_t yDraw = reference.Uniform(2), xDraw = reference.Uniform(2);

  // Own cell: 16 x 9 / 8 = 18. Cell (6, 5): 3 x 16 + 16 x 4 = 112, x 7 / 8 = 98.
  auto choice = BestOrder(world, unit, 0);
  EXPECT_EQ(choice.order, OrderType::Move);
  EXPECT_TRUE(choice.ok);
  EXPECT_EQ(unit.Order, OrderType::Move);
  EXPECT_TRUE(unit.OrderBit4);
  const int64_t y = (yDraw + 21) % 64;
  EXPECT_EQ(unit.Objective, (UnitCoords{(2 * (xDraw + 25) + y % 2) % 128, y}));
  EXPECT_EQ(world.Opponent().map0[1][5][5], 0);  // taken out of its cell
  EXPECT_EQ(world.Opponent().map3[1][5][5], 0);
  EXPECT_EQ(world.Opponent().map0[1][6][5], 0);  // grows only where friends already are
  EXPECT_EQ(world.Opponent().map3[1][6][5], 6);
}

TEST(BestOrder, NextToTheEnemyAUnitMovesInDefend) {
  // The own cell suggests no order and scores 0. Cell (6, 5): without the unit (pass 0) the
  // friends there could not hold it, which the unit mends: S1 = 3 x 16 + 15 x 8 / 15 = 56,
  // S2 = 15 x 16 = 240, S3 = 16 x 4 = 64, S4 = 16 x 2 = 32; 392 x 7 / 8 = 343.
  for (int64_t fatigue : {85, 86}) {
    TacticalWorld world;
    world.Opponent().map1[1][5][5] = 0;
    world.Opponent().map0[0][5][5] = 26;
    world.Opponent().map0[1][6][5] = 2;
    world.Opponent().map1[1][6][5] = 15;
    Unit unit = world.unit();
    unit.Fatigue = fatigue;
    auto choice = BestOrder(world, unit, 1);
    EXPECT_EQ(choice.numEnemyNeighbours, 1);
    EXPECT_EQ(unit.Order, OrderType::Defend);
    if (fatigue == 86) {  // 344 is more than the gain
      EXPECT_EQ(choice.order, OrderType::Defend);
      EXPECT_EQ(world.Opponent().map0[1][6][5], 2);
      continue;
    }
    EXPECT_EQ(choice.order, OrderType::Move);
    EXPECT_EQ(unit.Objective.X / 8, 6);
    EXPECT_EQ(unit.Objective.Y / 4, 5);
    EXPECT_EQ(world.Opponent().map0[1][6][5], 8);  // troops it joins gain half its strength
    EXPECT_EQ(world.Opponent().map3[1][6][5], 6);
  }
}

TEST(BestOrder, AMoveMustGainMoreThanFourTimesTheFatigue) {
  for (int64_t fatigue : {20, 21}) {
    TacticalWorld world;
    Unit unit = world.unit();
    unit.Fatigue = fatigue;
    auto choice = BestOrder(world, unit, 0);  // the gain is 98 - 18 = 80
    if (fatigue == 20) {
      EXPECT_EQ(choice.order, OrderType::Move);
      continue;
    }
    EXPECT_EQ(choice.order, OrderType::Defend);  // the own cell suggests nothing
    EXPECT_TRUE(choice.ok);
    EXPECT_EQ(unit.Order, OrderType::Defend);
    EXPECT_EQ(unit.Objective, (UnitCoords{}));
    EXPECT_EQ(unit.Fatigue, 21);
    EXPECT_EQ(world.Opponent().map0[1][5][5], 13);  // back in its cell
    EXPECT_EQ(world.Opponent().map3[1][5][5], 13);
  }
}

TEST(BestOrder, AUnitNextToTheEnemyStandsAndAttacksUnlessTired) {
  for (int64_t fatigue : {64, 65}) {
    TacticalWorld world;
    Unit unit = world.unit();
    unit.Fatigue = fatigue;
    auto choice = BestOrder(world, unit, 1);  // only the own cell is judged
    EXPECT_EQ(choice.order, fatigue == 64 ? OrderType::Attack : OrderType::Defend);
    EXPECT_EQ(unit.Order, choice.order);
    EXPECT_EQ(choice.numEnemyNeighbours, 1);
    EXPECT_EQ(world.Opponent().map0[1][5][5], 13);
  }
}

TEST(BestOrder, AnEnemyInTheCellOfAHeldCityKeepsTheUnitThere) {
  TacticalWorld world;
  world.terrain.Cities = {{.Owner = kSide1, .VictoryPoints = 5, .XY = {42, 22}, .Name = "X"}};
  world.Opponent().map0[0][5][5] = 1;
  Unit unit = world.unit();
  auto choice = BestOrder(world, unit, 0);
  EXPECT_EQ(choice.numEnemyNeighbours, 2);
  EXPECT_EQ(choice.order, OrderType::Defend);
  EXPECT_EQ(world.Opponent().map0[1][5][5], 13);
}

TEST(BestOrder, StrongUnitTypesOnlyWeighHoldingTheirCell) {
  TacticalWorld world;
  world.rules.UnitScores[0] = 8;  // strength and defence 1
  Unit unit = world.unit();
  auto choice = BestOrder(world, unit, 0);
  EXPECT_EQ(choice.numEnemyNeighbours, -128);
  EXPECT_EQ(choice.order, OrderType::Defend);
  EXPECT_EQ(world.Opponent().map0[1][5][5], 13);  // 13 - 1 + 1
}

TEST(BestOrder, AUnitInContactThatCannotHoldItsCellOnlyDefends) {
  // 60 enemy troops above the unit: in its own cell the hold ratio comes out -1 with the unit.
  for (int64_t data2High : {-8, 0}) {
    TacticalWorld world;
    world.Opponent().map0[0][5][4] = 60;
    world.rules.Data0Low[0] = -8;
    Unit unit = world.unit();
    unit.InContactWithEnemy = true;
    unit.General.Data2High = data2High;
    auto choice = BestOrder(world, unit, 0);
    // -1 - 8 - 8 is below -9, -1 + 0 - 8 is not.
    EXPECT_EQ(choice.numEnemyNeighbours == -128, data2High == -8) << data2High;
    EXPECT_EQ(unit.Fatigue, 0);
  }
}

TEST(BestOrder, AUnitShortOfSupplyFallsBackOnItsSupplyUnit) {
  struct Case {
    int64_t supplyLevel;
    bool supplyLine;
    bool fallsBack;
  };
  const Case cases[] = {{1, true, true}, {2, true, false}, {3, false, true}, {4, false, false}};
  for (const Case& c : cases) {
    for (int64_t neighbours : {0, 1}) {
      TacticalWorld world;
      world.units[kSide1][3].SupplyUnit = 5;  // out of the game: its own supply unit serves
      world.Place(kSide1, 5, {60, 30});
      Unit unit = world.unit();
      unit.SupplyUnit = 3;
      unit.SupplyLevel = c.supplyLevel;
      unit.HasSupplyLine = c.supplyLine;
      unit.TargetFormation = 2;
      auto choice = BestOrder(world, unit, neighbours);
      SCOPED_TRACE(c.supplyLevel);
      if (!c.fallsBack) {
        EXPECT_TRUE(choice.ok);
        continue;
      }
      EXPECT_EQ(choice.order, OrderType::Reserve);
      EXPECT_FALSE(choice.ok);
      EXPECT_EQ(unit.Objective, (UnitCoords{60, 30}));
      EXPECT_EQ(unit.Order, neighbours > 0 ? OrderType::Defend : OrderType::Move);
      EXPECT_EQ(unit.TargetFormation, 0);
      EXPECT_FALSE(unit.OrderBit4);
      EXPECT_EQ(world.Opponent().map0[1][5][5], 0);  // not put back
    }
  }

  TacticalWorld world;
  world.Place(kSide1, 3, {50, 30});
  Unit unit = world.unit();
  unit.SupplyUnit = 3;
  unit.SupplyLevel = 0;
  BestOrder(world, unit, 0);
  EXPECT_EQ(unit.Objective, (UnitCoords{50, 30}));
}

TEST(BestOrder, InGame2AFixedUnitTypeNeverMoves) {
  TacticalWorld world(2);
  world.rules.UnitMask0[0] = true;
  Unit unit = world.unit();
  auto choice = BestOrder(world, unit, 0);
  EXPECT_EQ(choice.order, OrderType::Defend);
  EXPECT_EQ(unit.Objective, (UnitCoords{}));
}

}  // namespace
}  // namespace halvorn::ai
