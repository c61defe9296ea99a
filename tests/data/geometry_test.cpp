/*
 * Pins down the hex map arithmetic: conversion between unit and map coordinates, distances,
 * neighbour tables and directions, with the small numeric helpers and the random draws. The table
 * orders and the drawn numbers are compared value by value, so a change that merely reorders or
 * redraws them fails too.
 */
#include "data/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/numeric.h"

namespace halvorn::data {
namespace {

TEST(Coords, ConversionsRoundTowardsMinusInfinityAndKeepParity) {
  // Map x is half of unit x rounded down, so -3 gives -2 where plain integer division would give
  // -1. Going back, an odd row adds 1, also when y is negative: 2 * 3 + 1 = 7 for y = -1.
  EXPECT_EQ(ToMapCoords({-1, 0}), (MapCoords{-1, 0}));
  EXPECT_EQ(ToMapCoords({-2, 3}), (MapCoords{-1, 3}));
  EXPECT_EQ(ToMapCoords({-3, 0}), (MapCoords{-2, 0}));
  EXPECT_EQ(ToMapCoords({7, 1}), (MapCoords{3, 1}));
  EXPECT_EQ(ToUnitCoords({3, 1}), (UnitCoords{7, 1}));
  EXPECT_EQ(ToUnitCoords({3, -1}), (UnitCoords{7, -1}));
  EXPECT_EQ(ToUnitCoords({3, 2}), (UnitCoords{6, 2}));
}

TEST(Geometry, HexDistance) {
  struct Case {
    int64_t dx, dy, distance;
  };
  // A step to another row also moves x by 1, and a step along a row moves it by 2. For (3, 1) one
  // diagonal step leaves 2 in x, one more step, so the distance is 2.
  for (auto c : {Case{0, 0, 0}, Case{2, 0, 1}, Case{1, 1, 1}, Case{1, -1, 1}, Case{4, 0, 2},
                 Case{3, 1, 2}, Case{2, 2, 2}, Case{0, 2, 2}, Case{-6, 0, 3}, Case{1, -5, 5}}) {
    EXPECT_EQ(hexDistance(c.dx, c.dy), c.distance) << c.dx << "," << c.dy;
  }
}

TEST(Geometry, OffsetTablesComeOutInTheirFixedOrder) {
  const offset square[25] = {{0, 0},   {0, -1},  {-1, 0}, {1, 0},  {0, 1}, {-1, -1}, {1, -1},
                             {-1, 1},  {1, 1},   {0, -2}, {-2, 0}, {2, 0}, {0, 2},   {-1, -2},
                             {1, -2},  {-2, -1}, {2, -1}, {-2, 1}, {2, 1}, {-1, 2},  {1, 2},
                             {-2, -2}, {2, -2},  {-2, 2}, {2, 2}};
  for (size_t i = 0; i < 25; ++i) EXPECT_EQ(squareTilingOffsets[i], square[i]) << i;

  // Twelve offsets two steps away come first, then the six neighbours, then the centre. Neighbour
  // index 0 is therefore entry 12, and index 6 is the centre, entry 18.
  const offset hex[19] = {{0, -2},  {2, -2}, {3, -1}, {4, 0},   {3, 1},   {2, 2},  {0, 2},
                          {-2, 2},  {-3, 1}, {-4, 0}, {-3, -1}, {-2, -2}, {-1, 1}, {-2, 0},
                          {-1, -1}, {1, -1}, {2, 0},  {1, 1},   {0, 0}};
  for (size_t i = 0; i < 19; ++i) {
    EXPECT_EQ((offset{hexOffsets[i].dx, hexOffsets[i].dy}), hex[i]) << i;
  }
  EXPECT_EQ(hexOffsets[0].angle, -M_PI);
  EXPECT_EQ(hexNeighbourOffset(0), (offset{-1, 1}));
  EXPECT_EQ(hexNeighbourOffset(6), (offset{0, 0}));
}

TEST(Geometry, DirectionIndexSplitsTheCompassInTwelve) {
  struct Case {
    int64_t dx, dy;
    int index;
  };
  // Exactly level directions have an index of their own, 5 and 11, and a zero offset falls to 0.
  for (auto c : {Case{-5, -1, 0}, Case{-2, -2, 1}, Case{0, -4, 2}, Case{3, -3, 3}, Case{5, -1, 4},
                 Case{1, 0, 5}, Case{5, 1, 6}, Case{2, 2, 7}, Case{0, 4, 8}, Case{-3, 3, 9},
                 Case{-5, 1, 10}, Case{-1, 0, 11}, Case{0, 0, 0}}) {
    EXPECT_EQ(directionIndex(c.dx, c.dy), c.index) << c.dx << "," << c.dy;
  }
}

TEST(Geometry, FirstNeighbourFromTowardsTurnsByVariant) {
  const UnitCoords from{10, 4}, up{10, 0};
  // No neighbour lies straight up, so variants 0 and 1 take the two on either side and 2 and 3
  // turn further away.
  EXPECT_EQ(FirstNeighbourFromTowards(from, up, 0), (UnitCoords{9, 3}));
  EXPECT_EQ(FirstNeighbourFromTowards(from, up, 1), (UnitCoords{11, 3}));
  EXPECT_EQ(FirstNeighbourFromTowards(from, up, 2), (UnitCoords{8, 4}));
  EXPECT_EQ(FirstNeighbourFromTowards(from, up, 3), (UnitCoords{12, 4}));
  EXPECT_EQ(FirstNeighbourFromTowards(from, from, 0), (UnitCoords{8, 4}));
}

TEST(GeometryDeathTest, InvalidTableIndicesStopTheProgram) {
  EXPECT_DEATH(hexNeighbourOffset(7), "invalid hex neighbour index 7");
  EXPECT_DEATH(TinyMapOffsets(9), "invalid tiny map offset index 9");
}

TEST(Numeric, HelpersAndRepeatableDraws) {
  EXPECT_EQ(Sign(-7), -1);
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp(-1, 0, 3), 0);
  EXPECT_TRUE(InRange(0, 0, 1));
  EXPECT_FALSE(InRange(1, 0, 1));
  // The sequence for a seed is fixed on every platform: replays and traces depend on it.
  Random pinned(42);
  for (int64_t expected : {406, 824, 450, 662, 381}) EXPECT_EQ(Rand(pinned, 1000), expected);
  Random a(42), b(42);
  // Only a makes this call, yet both go on to draw the same numbers, so a bound of 0 must not
  // advance the generator.
  EXPECT_EQ(Rand(a, 0), 0);
  for (int i = 0; i < 100; ++i) {
    int64_t draw = Rand(a, 6);
    EXPECT_EQ(draw, Rand(b, 6));
    EXPECT_TRUE(InRange(draw, 0, 6));
  }
}

}  // namespace
}  // namespace halvorn::data
