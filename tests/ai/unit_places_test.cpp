#include "ai/unit_places.h"

#include <gtest/gtest.h>

namespace halvorn::ai {
namespace {

using data::kSide0;
using data::kSide1;
using data::kSides;
using data::Side;
using data::UnitCoords;

data::Units Placed(std::initializer_list<std::tuple<int64_t, size_t, UnitCoords, bool>> units,
                   size_t slots = data::kUnitsPerSide) {
  data::Units all;
  for (Side side : kSides) all[side].resize(slots);
  for (const auto& [number, index, xy, inGame] : units) {
    const Side side = *Side::FromNumber(number);
    all[side][index].XY = xy;
    all[side][index].IsInGame = inGame;
  }
  return all;
}

// Every hex of the map and a border beyond the places' edges, both sides: the same
// unit and the same neighbour count as the lists give.
void ExpectAnswersAsTheLists(const UnitPlaces& places, const data::Units& units) {
  for (int64_t y = -3; y <= 67; ++y) {
    for (int64_t x = -3; x <= 131; ++x) {
      for (Side side : kSides) {
        ASSERT_EQ(places.UnitOfSideAt({x, y}, side), units.UnitOfSideAt({x, y}, side))
            << x << " " << y << " side " << side.Index();
        ASSERT_EQ(places.NeighbourUnitCount({x, y}, side), units.NeighbourUnitCount({x, y}, side))
            << x << " " << y << " side " << side.Index();
      }
    }
  }
}

TEST(UnitPlaces, AnswersAsTheListsDo) {
  data::Units units = Placed({
      {0, 7, {10, 4}, true},    // stacked with 3, after it in the list
      {0, 3, {10, 4}, true},    //
      {0, 9, {12, 4}, false},   // out of the game
      {1, 5, {8, 5}, true},     //
      {1, 6, {40, 20}, true},   // two of the other side stacked
      {1, 8, {40, 20}, true},   //
      {0, 1, {13, 5}, true},    // a neighbour of 10,4's neighbours
      {0, 2, {127, 63}, true},  // on the places' edge
      {1, 0, {128, 2}, true},   // beyond the edge: only the lists know it
      {0, 4, {-1, 3}, true},    //
  });
  UnitPlaces places(units);
  ExpectAnswersAsTheLists(places, units);

  // A unit passed over leaves the next one on its hex, or none.
  EXPECT_EQ(places.UnitOfSideAt({10, 4}, kSide0, &units[kSide0][3]), &units[kSide0][7]);
  EXPECT_EQ(places.UnitOfSideAt({10, 4}, kSide0, &units[kSide1][3]),
            &units[kSide0][3]);  // not of the side
  EXPECT_EQ(places.UnitOfSideAt({8, 5}, kSide1, &units[kSide1][5]), nullptr);
  EXPECT_EQ(places.UnitOfSideAt({128, 2}, kSide1, &units[kSide1][0]), nullptr);
  EXPECT_TRUE(places.IsUnitAt({8, 5}));
  EXPECT_FALSE(places.IsUnitAt({12, 4}));

  // The lists change: a sync follows every change, one unit's sync follows that unit.
  units[kSide0][3].XY = {20, 6};      // moves off the stack
  units[kSide0][9].IsInGame = true;   // enters
  units[kSide1][6].IsInGame = false;  // leaves
  units[kSide1][0].XY = {30, 2};      // comes inside the edge
  units[kSide0][2].XY = {126, 64};    // goes beyond it
  places.Sync();
  ExpectAnswersAsTheLists(places, units);
  units[kSide0][7].XY = {11, 5};
  places.SyncUnit(kSide0, 7);
  EXPECT_EQ(places.UnitOfSideAt({11, 5}, kSide0), &units[kSide0][7]);
  EXPECT_EQ(places.UnitOfSideAt({10, 4}, kSide0), nullptr);
  ExpectAnswersAsTheLists(places, units);
}

TEST(UnitPlaces, ListsLongerThanTheSetsAreAskedDirectly) {
  data::Units units = Placed({{0, 70, {10, 4}, true}, {1, 2, {10, 4}, true}}, 80);
  UnitPlaces places(units);
  ExpectAnswersAsTheLists(places, units);
  // Back to 64 slots, a sync indexes them again.
  units[kSide0].resize(64);
  units[kSide0][5].XY = {12, 4};
  units[kSide0][5].IsInGame = true;
  places.Sync();
  ExpectAnswersAsTheLists(places, units);
}

}  // namespace
}  // namespace halvorn::ai
