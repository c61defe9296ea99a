#include "ai/unit_presence.h"

#include <gtest/gtest.h>

namespace halvorn::ai {
namespace {

using data::UnitCoords;

data::Units Placed(std::initializer_list<std::tuple<int64_t, size_t, UnitCoords, bool>> units) {
  data::Units all;
  for (int64_t side = 0; side < 2; ++side) all[side].resize(data::kUnitsPerSide);
  for (const auto& [side, index, xy, inGame] : units) {
    all[side][index].XY = xy;
    all[side][index].IsInGame = inGame;
  }
  return all;
}

TEST(UnitPresence, AnswersAsTheListsDoNearAndFar) {
  const data::Units units = Placed({
      {0, 7, {10, 4}, true},   // stacked with 3, after it in the list
      {0, 3, {10, 4}, true},   //
      {0, 9, {12, 4}, false},  // out of the game
      {1, 5, {8, 6}, true},    //
      {1, 6, {40, 20}, true},  // beyond the reach
      {1, 8, {40, 20}, true},  //
      {0, 1, {18, 8}, true},   // on the edge of the reach
  });
  const UnitPresence presence(units, {10, 4});
  // Every hex in and around the reach, both sides: the same unit as the lists give.
  for (int64_t y = -6; y <= 24; ++y) {
    for (int64_t x = -4; x <= 44; ++x) {
      for (int64_t side = 0; side < 2; ++side) {
        ASSERT_EQ(presence.UnitOfSideAt({x, y}, side), units.UnitOfSideAt({x, y}, side))
            << x << " " << y << " side " << side;
      }
    }
  }
  // A unit passed over leaves the next one on its hex, or none.
  EXPECT_EQ(presence.UnitOfSideAt({10, 4}, 0), &units[0][3]);
  EXPECT_EQ(presence.UnitOfSideAt({10, 4}, 0, &units[0][3]), &units[0][7]);
  EXPECT_EQ(presence.UnitOfSideAt({8, 6}, 1, &units[1][5]), nullptr);
  EXPECT_EQ(presence.UnitOfSideAt({40, 20}, 1, &units[1][6]), &units[1][8]);
  EXPECT_FALSE(presence.IsUnitOfSideAt({18, 8}, 0, &units[0][1]));
}

}  // namespace
}  // namespace halvorn::ai
