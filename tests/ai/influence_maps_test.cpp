#include <gtest/gtest.h>

#include "support/ai_world.h"

namespace halvorn::ai {
namespace {

using data::kSide0;
using data::kSide1;
using testing::AIWorld;

// A world whose coefficient table leaves the area influence unscaled.
struct MapsWorld : AIWorld {
  MapsWorld() {
    for (auto& column : terrain.Coeffs) column.fill(8);
  }
};

TEST(ReinitSmallMaps, UnitsCountTheirTroopsAndDefenceInTheirCell) {
  MapsWorld world;
  world.Place(kSide1, 0, {5, 3}).TankCount = 4;  // cell (0, 0)
  world.units[kSide1][0].MenCount = 60;
  world.Place(kSide1, 1, {8, 4}).MenCount = 3;  // cell (1, 1), too weak to count
  world.Place(kSide1, 2, {130, 4});             // off the grid: passed over
  world.rules.UnitScores[5] = 12;               // counts 1 whatever its strength
  world.Place(kSide1, 3, {40, 20}).Type = 5;
  world.units[kSide1][3].SupplyLevel = 0;

  world.Opponent().map0[0][9][9] = 7;  // cleared by the rebuild
  world.Opponent().reinitSmallMapsAndSuch(kSide1);

  EXPECT_EQ(world.Opponent().map0[1][0][0], 8);  // (60 + 4 + 4) / 8
  EXPECT_EQ(world.Opponent().map3[1][0][0], 8);  // defence 64
  EXPECT_EQ(world.Opponent().map0[1][1][1], 0);
  EXPECT_EQ(world.Opponent().map3[1][1][1], 0);
  EXPECT_EQ(world.Opponent().map0[1][5][5], 1);
  EXPECT_EQ(world.Opponent().map3[1][5][5], 1);
  EXPECT_EQ(world.Opponent().map0[0][9][9], 0);
  EXPECT_EQ(world.Opponent().map2_0[1][0][0], 8);
  EXPECT_EQ(world.Opponent().map2_0[1][1][1], 1);
}

TEST(ReinitSmallMaps, DefenceDependsOnFormationAndTerrain) {
  MapsWorld world;
  world.rules.FormationMenDefence[3] = 4;  // counts as 8
  world.rules.FormationMenDefence[2] = 16;
  world.rules.TerrainMenDefence[5] = 12;
  world.SetTile({42, 22}, 1);  // forest
  world.Place(kSide1, 0, {10, 2}).Formation = 3;
  world.Place(kSide1, 1, {42, 22}).Formation = 2;
  world.Opponent().reinitSmallMapsAndSuch(kSide1);
  EXPECT_EQ(world.Opponent().map3[1][1][0], 13);  // 8 x 100 / 8 x 8 / 8 = 100
  EXPECT_EQ(world.Opponent().map3[1][5][5], 38);  // 16 x 100 / 8 x 12 / 8 = 300

  // Strong units in the same cell: map3 stops at 255, map0 does not.
  for (int64_t index : {2, 3}) {
    auto& strong = world.Place(kSide1, index, {42, 22});
    strong.Formation = 2;
    strong.MenCount = strong.TankCount = 255;  // defence 1530 adds 191
  }
  world.Opponent().reinitSmallMapsAndSuch(kSide1);
  EXPECT_EQ(world.Opponent().map3[1][5][5], 255);
  EXPECT_EQ(world.Opponent().map0[1][5][5], 13 + 64 + 64);
}

TEST(ReinitSmallMaps, WellSuppliedUnitsRadiateInfluence) {
  struct Case {
    int64_t unitScore;
    bool underAttack;
    int64_t supplyLevel;
    int64_t own, side, corner, far;  // map1 at the own cell, (+1, 0), (+1, +1), (+2, +2)
  };
  const Case cases[] = {
      {4, false, 100, 6, 0, 0, 0},       // r = 1: three passes over the own cell
      {4, true, 100, 12, 0, 0, 0},       // twice as much under attack
      {8, false, 100, 8, 2, 0, 0},       // r = 2: the side neighbours once
      {12, false, 100, 10, 4, 2, 0},     // r = 3: the corners once
      {255, false, 100, 18, 12, 10, 2},  // r limited to 7: the whole table, once at (2, 2)
      {3, false, 100, 0, 0, 0, 0},       // r = 0
      {8, false, 3, 0, 0, 0, 0},         // supply 3 - 1 is not above the daily use of 2
  };
  for (const Case& c : cases) {
    MapsWorld world;
    world.rules.UnitScores[0] = c.unitScore;
    auto& unit = world.Place(kSide0, 0, {42, 22});  // cell (5, 5)
    unit.IsUnderAttack = c.underAttack;
    unit.SupplyLevel = c.supplyLevel;
    world.Opponent().reinitSmallMapsAndSuch(kSide0);
    const auto& map1 = world.Opponent().map1[0];
    SCOPED_TRACE(c.unitScore);
    EXPECT_EQ(map1[5][5], c.own);
    EXPECT_EQ(map1[6][5], c.side);
    EXPECT_EQ(map1[4][5], c.side);
    EXPECT_EQ(map1[6][6], c.corner);
    EXPECT_EQ(map1[7][7], c.far);
    EXPECT_EQ(map1[8][5], 0);
  }
}

TEST(ReinitSmallMaps, EnemiesCountOnlyWhenSeenOrKnown) {
  for (bool seen : {false, true}) {
    for (bool intelligence : {false, true}) {
      MapsWorld world;
      world.flags.PlayerHasIntelligence[1] = intelligence;
      world.Place(kSide0, 0, {42, 22}).SeenByEnemy = seen;
      world.Opponent().reinitSmallMapsAndSuch(kSide1);
      const int64_t expected = seen || intelligence ? 13 : 0;
      EXPECT_EQ(world.Opponent().map0[0][5][5], expected);
      EXPECT_EQ(world.Opponent().map3[0][5][5], expected);
      EXPECT_EQ(world.Opponent().map1[0][5][5], seen || intelligence ? 6 : 0);
      // The side's own units always count, even unseen.
      world.Opponent().reinitSmallMapsAndSuch(kSide0);
      EXPECT_EQ(world.Opponent().map0[0][5][5], 13);
    }
  }
}

TEST(ReinitSmallMaps, CitiesStrengthenTheirOwnersCells) {
  MapsWorld world;
  world.terrain.Cities = {
      {.Owner = kSide1, .VictoryPoints = 16, .XY = {42, 22}, .Name = "A"},  // cell (5, 5)
      {.Owner = kSide0, .VictoryPoints = 7, .XY = {10, 2}, .Name = "B"},    // r = 0
      {.Owner = kSide0, .VictoryPoints = 0, .XY = {18, 2}, .Name = "C"},
      {.Owner = kSide0, .VictoryPoints = 16, .XY = {128, 8}, .Name = "D"},  // cell (16, 2)
  };
  world.terrain.Coeffs[6][5] = 4;  // halves the influence in that cell
  world.Opponent().reinitSmallMapsAndSuch(kSide0);
  const auto& ai = world.Opponent();
  EXPECT_EQ(ai.map3[1][5][5], 1);
  EXPECT_EQ(ai.map1[1][5][5], 4);
  EXPECT_EQ(ai.map1[1][5][4], 2);
  EXPECT_EQ(ai.map1[1][4][5], 2);
  EXPECT_EQ(ai.map1[1][5][6], 2);
  EXPECT_EQ(ai.map1[1][6][5], 1);
  EXPECT_EQ(ai.map1[1][6][6], 0);
  EXPECT_EQ(ai.map2_1[1][1][1], 11);  // the scaled values of block (1, 1)
  // B, C and D add nothing to map3; D, off the grid, still reaches the cell to its left.
  EXPECT_EQ(ai.map3[0], Map16{}[0]);
  EXPECT_EQ(ai.map1[0][15][2], 2);
  EXPECT_EQ(ai.map2_1[0][3][0], 2);
}

TEST(ReinitSmallMaps, ResetMapsClearsEverything) {
  MapsWorld world;
  ai::AI& ai = world.Opponent();
  ai.map0[1][2][3] = ai.map1[0][0][0] = ai.map3[1][15][15] = 5;
  ai.map2_0[0][1][1] = ai.map2_1[1][3][3] = -4;
  ai.resetMaps();
  EXPECT_EQ(ai.map0, Map16{});
  EXPECT_EQ(ai.map1, Map16{});
  EXPECT_EQ(ai.map3, Map16{});
  EXPECT_EQ(ai.map2_0, Map4{});
  EXPECT_EQ(ai.map2_1, Map4{});
}

TEST(CellWeight, DependsOnWhereThePositionLiesInItsCell) {
  struct Case {
    UnitCoords xy;
    int neighbourIndex;
    int64_t weight;
  };
  const Case cases[] = {
      {{2, 1}, 0, 9}, {{2, 1}, 1, 7}, {{2, 1}, 5, 5}, {{2, 1}, 8, 5},  // middle of the cell
      {{0, 0}, 0, 9}, {{0, 0}, 3, 6}, {{0, 0}, 2, 8}, {{0, 0}, 5, 7},
      {{0, 0}, 8, 4}, {{6, 3}, 0, 9}, {{6, 3}, 3, 8}, {{6, 3}, 2, 6},
      {{6, 3}, 8, 7}, {{6, 3}, 5, 4}, {{6, 1}, 4, 6}, {{6, 1}, 1, 8},
  };
  AIWorld world;
  for (const Case& c : cases) {
    EXPECT_EQ(world.Opponent().cellWeight(c.xy, c.neighbourIndex), c.weight)
        << c.xy.X << "," << c.xy.Y << " " << c.neighbourIndex;
  }
}

// A table whose entry [kind][count] is count x 10^kind, so that the score spells out the
// number of neighbours of each kind, kind 0 in the last digit.
data::Hexes::Table CountingTable() {
  data::Hexes::Table table{};
  int64_t power = 1;
  for (auto& row : table) {
    for (size_t count = 0; count < row.size(); ++count)
      row[count] = static_cast<int64_t>(count) * power;
    power *= 10;
  }
  return table;
}

TEST(NeighbourScore, ClassifiesTheSixNeighbours) {
  AIWorld world;
  const auto table = CountingTable();
  const UnitCoords xy{20, 10};
  EXPECT_EQ(world.Opponent().NeighbourScore(table, xy, kSide0), 6);  // six empty, passable hexes

  world.Place(kSide1, 0, {18, 10});  // enemy on the left
  world.Place(kSide0, 0, {21, 9});   // friend up-right
  // Down-left: enemy beside it (kind 4); up-left: both (5); right: friend beside it (3);
  // down-right: nothing (0).
  EXPECT_EQ(world.Opponent().NeighbourScore(table, xy, kSide0), 111111);

  world.SetTile({21, 11}, 32);  // sea down-right: blocked
  EXPECT_EQ(world.Opponent().NeighbourScore(table, xy, kSide0), 111120);
  world.SetTile({21, 11}, 2);
  world.terrainTypes.ShowUnitAt({21, 11});  // a shown unit blocks as well
  EXPECT_EQ(world.Opponent().NeighbourScore(table, xy, kSide0), 111120);

  world.units[kSide1][0].IsInGame = false;  // units out of the game do not count
  world.terrainTypes.HideUnitAt({21, 11});
  EXPECT_EQ(world.Opponent().NeighbourScore(table, xy, kSide0), 2013);
}

TEST(NeighbourScore, HexesOffTheMapAreBlocked) {
  AIWorld world;
  EXPECT_EQ(world.Opponent().NeighbourScore(CountingTable(), {0, 10}, kSide0), 33);
  EXPECT_EQ(world.Opponent().NeighbourScore(CountingTable(), {126, 62}, kSide1), 33);
}

}  // namespace
}  // namespace halvorn::ai
