#include <gtest/gtest.h>

#include "data/geometry.h"
#include "support/ai_world.h"

namespace halvorn::ai {
namespace {

using data::kSide0;
using data::kSide1;
using testing::AIWorld;

// A player's unit (side 0) of 100 men at (20, 10) under local command, so that the order
// choice keeps its order; in the neighbourhood score for attacks every hex counts 8, which
// makes the unit's strength 77.
struct ObjectiveWorld : AIWorld {
  explicit ObjectiveWorld(data::Game game = 0) : AIWorld(game) {
    Place(kSide0, 0, {20, 10}).HasLocalCommand = true;
    hexes.Arr144[0].fill(8);
  }
  Unit unit() const { return units[kSide0][0]; }
  // An enemy (side 1) of 50 men.
  Unit& Enemy(int64_t index, UnitCoords xy) {
    Unit& enemy = Place(kSide1, index, xy);
    enemy.MenCount = 50;
    return enemy;
  }
};

TEST(BestAttackObjective, PrefersTheWeakestTargetInReach) {
  struct Case {
    UnitCoords enemy;
    int64_t numEnemyNeighbours;
    int64_t data200Low;
    UnitCoords best;
    int64_t score;
  };
  // The enemy scores 100 x (255 x (8 x (400 / 18) / 8) / 256) / 128 = 16, doubled on the outer
  // ring; an empty hex 77 + 8 = 85; on equal scores the later hex, the own one last, wins.
  const Case cases[] = {
      {{22, 10}, 1, 2, {22, 10}, 16},
      {{24, 10}, 1, 2, {20, 10}, 85},  // in contact: only the hexes next to it
      {{24, 10}, 1, 3, {24, 10}, 32},
      {{24, 10}, 0, 2, {24, 10}, 32},
  };
  for (const Case& c : cases) {
    ObjectiveWorld world;
    world.Enemy(0, c.enemy);
    world.rules.Data200Low[0] = c.data200Low;
    Unit unit = world.unit();
    Objective objective = world.Opponent().bestAttackObjective(0, c.numEnemyNeighbours, unit);
    EXPECT_EQ(objective.xy, c.best) << c.enemy.X << " " << c.data200Low;
    EXPECT_EQ(objective.score, c.score);
  }
}

TEST(BestAttackObjective, TheEnemysHoldDependsOnWeatherAndItsState) {
  struct Case {
    int64_t weather;
    bool mask2;
    bool underAttack;
    bool state2;
    int64_t score;
  };
  const Case cases[] = {
      {0, false, false, false, 16},    // m = 4 + 14 = 18
      {6, true, true, false, 15},      // m = 4 - 3 + 18 = 19
      {6, false, true, false, 18},     // m = 4 - 6 + 18 = 16
      {0, false, false, true, 10},     // m = 4 + 14 + 8 = 26
      {40, false, false, false, 310},  // m at least 1
  };
  for (const Case& c : cases) {
    ObjectiveWorld world;
    Unit& enemy = world.Enemy(0, {22, 10});
    enemy.IsUnderAttack = c.underAttack;
    enemy.State2 = c.state2;
    world.rules.UnitMask2[0] = c.mask2;
    world.rules.Data200Low[0] = 2;
    world.hexes.Arr48[0].fill(-200);  // so that no empty hex can win
    Unit unit = world.unit();
    EXPECT_EQ(world.Opponent().bestAttackObjective(c.weather, 1, unit).score, c.score) << c.weather;
  }
}

TEST(BestAttackObjective, EnemyCitiesAreWorthTheirVictoryPoints) {
  struct Case {
    data::City city;
    UnitCoords best;
    int64_t score;
  };
  const Case cases[] = {
      {{.Owner = kSide1, .VictoryPoints = 20, .XY = {22, 10}, .Name = "X"},
       {22, 10},
       -4},  // held: 16 - 20
      {{.Owner = kSide1, .VictoryPoints = 5, .XY = {18, 10}, .Name = "X"}, {18, 10}, -5},  // empty
      {{.Owner = kSide0, .VictoryPoints = 30, .XY = {18, 10}, .Name = "X"},
       {22, 10},
       16},  // our own
  };
  for (const Case& c : cases) {
    ObjectiveWorld world;
    world.Enemy(0, {22, 10});
    world.terrain.Cities = {c.city};
    world.rules.Data200Low[0] = 2;
    Unit unit = world.unit();
    Objective objective = world.Opponent().bestAttackObjective(0, 1, unit);
    EXPECT_EQ(objective.xy, c.best);
    EXPECT_EQ(objective.score, c.score);
  }
}

TEST(BestAttackObjective, BlockedAndOccupiedHexesAreNoObjectives) {
  ObjectiveWorld world;
  world.rules.Data200Low[0] = 2;
  for (int i = 0; i <= 6; ++i) world.SetTile(data::IthNeighbour({20, 10}, i), 32);  // sea
  world.SetTile({18, 10}, 2);
  world.Place(kSide0, 1, {18, 10});  // a friend the player sees
  Unit unit = world.unit();
  Objective objective = world.Opponent().bestAttackObjective(0, 1, unit);
  EXPECT_EQ(objective.xy, (UnitCoords{}));
  EXPECT_EQ(objective.score, 16000);

  // A unit hidden from the player leaves its hex open.
  world.flags.PlayerCanSeeUnits[0] = false;
  objective = world.Opponent().bestAttackObjective(0, 1, unit);
  EXPECT_EQ(objective.xy, (UnitCoords{18, 10}));
  EXPECT_EQ(objective.score, 85);
}

TEST(BestAttackObjective, TheUnitDoesNotCountInTheNeighbourhoodOfItsTargets) {
  ObjectiveWorld world;
  world.rules.Data200Low[0] = 2;
  world.hexes.Arr48[1][0] = 1;
  world.hexes.Arr48[1][1] = 50;  // would make the hexes next to the unit far better
  Unit unit = world.unit();
  Objective objective = world.Opponent().bestAttackObjective(0, 1, unit);
  EXPECT_EQ(objective.xy, (UnitCoords{20, 10}));
  EXPECT_EQ(objective.score, 83);  // 77 - 2 + 8, for every hex
  EXPECT_TRUE(world.units[kSide0][0].IsInGame);
}

TEST(BestDefenceObjective, AUnitMovesOnlyForAClearlyBetterHex) {
  for (bool playerControlled : {true, false}) {
    ObjectiveWorld world;
    world.flags.PlayerControlled[0] = playerControlled;
    world.rules.TerrainMenDefence[5] = 12;
    world.rules.FormationMenDefence[2] = 11;  // a margin of 3, 6 for the player
    world.SetTile({22, 10}, 1);               // forest on the right
    Unit unit = world.unit();
    unit.Formation = 2;
    Objective objective = world.Opponent().bestDefenceObjective(unit);
    EXPECT_EQ(objective.score, 12);
    EXPECT_EQ(objective.xy, playerControlled ? (UnitCoords{20, 10}) : (UnitCoords{22, 10}));
  }
}

TEST(BestDefenceObjective, OccupiedAndBlockedHexesAreAvoidedAndCitiesSought) {
  for (bool friendOnCity : {false, true}) {
    AIWorld world;  // a computer unit, whose units the player does not see
    Unit unit = world.Place(kSide1, 0, {20, 10});
    world.Place(kSide0, 0, {19, 11});  // a visible enemy down-left
    world.SetTile({21, 9}, 32);        // sea up-right
    world.terrain.Cities = {{.Owner = kSide0, .VictoryPoints = 10, .XY = {18, 10}, .Name = "X"}};
    if (friendOnCity) world.Place(kSide1, 1, {18, 10});  // unseen: the hex stays open
    Objective objective = world.Opponent().bestDefenceObjective(unit);
    EXPECT_EQ(objective.xy, friendOnCity ? (UnitCoords{20, 10}) : (UnitCoords{18, 10}));
    EXPECT_EQ(objective.score, friendOnCity ? 8 : 18);
    EXPECT_TRUE(world.units[kSide1][0].IsInGame);
  }
}

TEST(BestDefenceObjective, StrongOrTiredUnitsJudgeTheNeighbourhoodOnly) {
  struct Case {
    data::Game game;
    int64_t unitScore;
    int64_t fatigue;
    int64_t data2High;
    UnitCoords best;
    int64_t score;
  };
  // Every hex is 8 + 2 x 1 by Arr0 (8 in game 2) and 8 + 2 x 3 by Arr96; the city adds 10.
  const Case cases[] = {
      {0, 4, 96, 0, {18, 10}, 20}, {2, 4, 96, 0, {18, 10}, 18}, {0, 4, 97, 0, {20, 10}, 14},
      {0, 8, 0, 0, {20, 10}, 14},  {0, 4, 69, 7, {20, 10}, 14}, {0, 4, 68, 7, {18, 10}, 20},
  };
  for (const Case& c : cases) {
    AIWorld world(c.game);
    world.hexes.Arr0[0][6] = 1;
    world.hexes.Arr96[0][6] = 3;
    world.rules.UnitScores[0] = c.unitScore;
    world.terrain.Cities = {{.Owner = kSide1, .VictoryPoints = 10, .XY = {18, 10}, .Name = "X"}};
    Unit unit = world.Place(kSide1, 0, {20, 10});
    unit.Fatigue = c.fatigue;
    unit.General.Data2High = c.data2High;
    Objective objective = world.Opponent().bestDefenceObjective(unit);
    EXPECT_EQ(objective.xy, c.best) << c.game << " " << c.unitScore << " " << c.fatigue;
    EXPECT_EQ(objective.score, c.score);
  }
}

TEST(UpdateUnitObjectiveAux, ThePlayersOrderStandsUntouched) {
  ObjectiveWorld world;
  world.units[kSide0][0].HasLocalCommand = false;
  world.units[kSide0][0].Objective = {30, 30};
  Unit unit = world.unit();
  unit.State4 = true;
  EXPECT_EQ(world.Opponent().updateUnitObjectiveAux(unit, 0), 0);
  EXPECT_FALSE(unit.State4);  // no enemy next to it
  Unit expected = world.unit();
  EXPECT_EQ(unit, expected);

  world.Enemy(0, {22, 10});
  unit = world.unit();
  unit.State4 = true;
  world.Opponent().updateUnitObjectiveAux(unit, 0);
  EXPECT_TRUE(unit.State4);
}

TEST(UpdateUnitObjectiveAux, TurnsTheOrderIntoAnObjective) {
  struct Case {
    OrderType order;
    UnitCoords objective;
    int64_t score;
    int64_t targetFormation;
  };
  // The forest on the right is the best place to defend; the enemy beyond it the target.
  const Case cases[] = {
      {OrderType::Reserve, {0, 30}, 0, 1},
      {OrderType::Defend, {22, 10}, 12, 2},
      {OrderType::Attack, {24, 10}, 32, 3},
      {OrderType::Move, {40, 30}, 0, 4},
  };
  for (const Case& c : cases) {
    ObjectiveWorld world;
    world.Enemy(0, {24, 10});
    world.rules.TerrainMenDefence[5] = 12;
    world.SetTile({22, 10}, 1);
    for (size_t order = 0; order < 4; ++order) {
      world.rules.Data176[order][1] = 9 + static_cast<int64_t>(order);  // formations 1 to 4
    }
    Unit unit = world.unit();
    unit.Order = c.order;
    unit.Objective = {40, 30};
    EXPECT_EQ(world.Opponent().updateUnitObjectiveAux(unit, 0), c.score) << ToString(c.order);
    EXPECT_EQ(unit.Objective, c.objective);
    EXPECT_EQ(unit.TargetFormation, c.targetFormation);
  }
}

TEST(UpdateUnitObjectiveAux, NoAttackObjectiveLeavesTheScoreAtZero) {
  ObjectiveWorld world;
  for (int i = 0; i < 19; ++i) {
    const data::offset d = data::LongRangeHexNeighbourOffset(i);
    world.SetTile({20 + d.dx, 10 + d.dy}, 32);
  }
  Unit unit = world.unit();
  unit.Order = OrderType::Attack;
  unit.Objective = {40, 30};
  EXPECT_EQ(world.Opponent().updateUnitObjectiveAux(unit, 0), 0);
  EXPECT_EQ(unit.Objective, (UnitCoords{40, 30}));
}

TEST(UpdateUnitObjectiveAux, RangedUnitsTakeUpTargetsUnderAttack) {
  struct Case {
    data::Game game;
    int64_t fatigue;
    int64_t weather;
    bool weatherBound;
    UnitCoords enemy;
    bool underAttack, seen;
    int64_t draws;  // of the enemy list
    bool hit;
  };
  const Case cases[] = {
      {0, 0, 0, false, {28, 10}, true, false, 33, true},
      {0, 127, 0, false, {28, 10}, true, false, 2, true},
      {0, 128, 0, false, {28, 10}, true, false, 0, false},
      {0, 0, 0, false, {30, 10}, true, false, 33, false},  // out of range
      {0, 0, 0, false, {20, 15}, true, false, 33, false},
      {0, 0, 0, false, {28, 10}, false, true, 33, false},  // not marked
      {0, 0, 8, true, {28, 10}, true, false, 0, false},    // weather-bound at night
      {0, 0, 1, true, {28, 10}, true, false, 33, true},
      {2, 0, 0, false, {28, 10}, false, true, 33, true},  // game 2 looks for spotted units
      {2, 0, 0, false, {28, 10}, true, false, 33, false},
  };
  for (const Case& c : cases) {
    ObjectiveWorld world(c.game);
    world.rules.AttackRange[0] = 2;  // four half-columns or rows
    world.rules.Data176[0][2] = 13;  // the formation of an attack, 5
    (c.game == 2 ? world.rules.Data32_32 : world.rules.Data32_8)[0] = c.weatherBound;
    for (Unit& enemy : world.units[kSide1]) {  // in the game or not
      enemy.XY = c.enemy;
      enemy.IsUnderAttack = enemy.State2 = c.underAttack;
      enemy.SeenByEnemy = c.seen;
    }
    Unit unit = world.unit();
    unit.Fatigue = c.fatigue;
    unit.Objective = {40, 30};
    world.Opponent().updateUnitObjectiveAux(unit, c.weather);
    SCOPED_TRACE(::testing::Message() << c.game << " " << c.fatigue << " " << c.enemy.X);
    EXPECT_EQ(unit.Objective, c.hit ? c.enemy : (UnitCoords{0, 30}));
    EXPECT_EQ(unit.Order, c.hit ? OrderType::Attack : OrderType::Reserve);
    EXPECT_EQ(unit.Formation, c.hit ? 5 : 0);
    Random reference(1);
    for (int64_t i = 0; i < c.draws; ++i) reference.Uniform(64);
    EXPECT_EQ(world.random.Uniform(1 << 30), reference.Uniform(1 << 30));
  }
}

}  // namespace
}  // namespace halvorn::ai
