/*
 * Checks searching for units by position and measuring hex distances, on units built by At. A
 * tile's neighbours lie two columns away in its own row or one column away in the rows above and
 * below.
 */
#include <gtest/gtest.h>

#include "data/units.h"

namespace halvorn::data {
namespace {

Unit At(Side side, int64_t index, UnitCoords xy, bool inGame = true) {
  Unit unit;
  unit.Side = side;
  unit.Index = index;
  unit.XY = xy;
  unit.IsInGame = inGame;
  return unit;
}

TEST(UnitQueries, FindUnitsInTheGameSideZeroFirst) {
  Units units;
  units[kSide0] = {At(kSide0, 0, {4, 2}, false), At(kSide0, 1, {10, 4}), At(kSide0, 2, {10, 4})};
  units[kSide1] = {At(kSide1, 0, {10, 4}), At(kSide1, 1, {6, 2})};
  EXPECT_EQ(units.FindUnitAt({10, 4})->Side, kSide0);
  EXPECT_EQ(units.FindUnitAt({10, 4})->Index, 1);
  EXPECT_EQ(units.FindUnitAt({6, 2})->Side, kSide1);
  EXPECT_FALSE(units.FindUnitAt({4, 2}));  // not in the game
  EXPECT_FALSE(units.IsUnitAt({4, 2}));
  EXPECT_TRUE(units.IsUnitOfSideAt({6, 2}, kSide1));
  EXPECT_FALSE(units.IsUnitOfSideAt({6, 2}, kSide0));
}

TEST(UnitQueries, NeighbourUnitCountTakesTheTileAndItsSixNeighbours) {
  Units units;
  const UnitCoords centre{10, 4};
  // The first seven are the centre and its neighbours at (±2, 0) and (±1, ±1); the last three lie
  // one tile further out and must not count.
  for (UnitCoords xy : {UnitCoords{10, 4}, UnitCoords{9, 5}, UnitCoords{8, 4}, UnitCoords{9, 3},
                        UnitCoords{11, 3}, UnitCoords{12, 4}, UnitCoords{11, 5}, UnitCoords{14, 4},
                        UnitCoords{10, 6}, UnitCoords{12, 6}}) {
    units[kSide0].push_back(At(kSide0, static_cast<int64_t>(units[kSide0].size()), xy));
  }
  EXPECT_EQ(units.NeighbourUnitCount(centre, kSide0), 7);
  EXPECT_EQ(units.NeighbourUnitCount(centre, kSide1), 0);
}

TEST(UnitQueries, DistanceToObjectiveIsAHexDistance) {
  Unit unit = At(kSide0, 0, {10, 4});
  unit.Objective = {14, 4};
  EXPECT_EQ(unit.Function15_distanceToObjective(), 2);
  unit.Objective = {11, 9};
  // Each step to the next row also moves one column, so five rows cover the single column of
  // difference and cost 5.
  EXPECT_EQ(unit.Function15_distanceToObjective(), 5);
}

}  // namespace
}  // namespace halvorn::data
