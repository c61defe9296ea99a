/*
 * Tests a single step of the AI's unit update. The cases cover a game with nothing to update, a
 * unit that gives up and leaves the map, and a unit whose position is off the map. Each one fills
 * an AIWorld by hand, runs one update, then looks at the returned message and at the state left in
 * the world.
 */
#include <gtest/gtest.h>

#include "ai_world.h"

namespace halvorn::ai {
namespace {

using testing::AIWorld;
using testing::WithInterface;

// The update gets its sync from WithInterface, so the result is carried out of the callback
// through a captured local.
UnitUpdate Update(AIWorld& world, bool isNight = false) {
  UnitUpdate result;
  WithInterface([&](sim::MessageSync& sync) { result = world.ai.UpdateUnit(0, isNight, sync); });
  return result;
}

TEST(UpdateUnit, AGameWithoutMovableUnitsReturnsNothing) {
  AIWorld world;
  EXPECT_FALSE(Update(world).message);
  EXPECT_EQ(world.ai.lastUpdatedUnit, 127);  // went once round all 128 slots

  // A slot is filled now, but with UnitCanMove[0] cleared the update still yields no message and
  // the unit keeps its hex.
  world.Place(1, 3, {10, 4});
  world.rules.UnitCanMove[0] = false;
  EXPECT_FALSE(Update(world).message);
  EXPECT_EQ(world.units[1][3].XY, (UnitCoords{10, 4}));
}

TEST(UpdateUnit, AWeakUnitSurrendersEvenIfItCannotMove) {
  AIWorld world;
  world.rules.UnitCanMove[0] = false;
  world.rules.UnitScores[0] = 6;
  auto& unit = world.Place(0, 5, {10, 4});
  unit.MenCount = 4;
  unit.TankCount = 2;
  unit.HalfDaysUntilAppear = 3;
  world.terrainTypes.showUnit(unit);
  world.ai.lastUpdatedUnit = 0;  // slots 1 to 4 are empty and passed over

  auto result = Update(world);
  ASSERT_TRUE(result.message);
  EXPECT_EQ(sim::String(*result.message), "WE MUST SURRENDER");
  EXPECT_TRUE(sim::Unit(*result.message).IsInGame);  // the copy taken before it left
  EXPECT_EQ(world.ai.lastUpdatedUnit, 5);
  const auto& after = world.units[0][5];
  EXPECT_FALSE(after.IsInGame);
  EXPECT_TRUE(after.HasSupplyLine);
  EXPECT_EQ(after.HalfDaysUntilAppear, 0);
  EXPECT_FALSE(world.terrainTypes.ContainsUnit({10, 4}));
  EXPECT_EQ(world.score.MenLost, (std::array<int64_t, 2>{4, 0}));
  EXPECT_EQ(world.score.TanksLost, (std::array<int64_t, 2>{2, 0}));
  // Equal to the 6 put in UnitScores[0] above, and found under side 1, while the losses stand
  // under side 0.
  EXPECT_EQ(world.score.CitiesHeld[1], 6);
}

TEST(UpdateUnitDeathTest, AUnitOffTheMapIsAnInternalError) {
  AIWorld world;
  auto& unit = world.Place(0, 0, {200, 4});
  unit.Name = "1ST";
  unit.TypeName = "INFANTRY";
  sim::MessageSync sync;  // the update stops before any exchange
  // EXPECT_DEATH matches a regular expression against stderr, hence the escapes; the plain text is
  // 1ST INFANTRY@({200 4}):Side: 0.
  EXPECT_DEATH(world.ai.UpdateUnit(0, false, sync), "1ST INFANTRY@\\(\\{200 4\\}\\):Side: 0");
}

}  // namespace
}  // namespace halvorn::ai
