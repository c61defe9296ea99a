// The player's commands on the main screen, given before the simulation's first message (it
// waits for its first answer until the hundredth tick), so that only the commands change units.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "main_screen_world.h"

namespace halvorn::ui {
namespace {

using platform::Key;
using testing::MainScreenWorld;

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST(MainScreenCommands, OrdersAndObjectivesByKey) {
  MainScreenWorld world;
  const data::UnitCoords home = world.CursorXY();
  world.ClearUnits();
  world.PlaceAtCursor(0, 0);
  const data::Unit& unit = world.scenario->Units[0][0];
  world.scenario->Units[0][0].HasLocalCommand = true;

  ASSERT_TRUE(world.Press(Key::M));
  EXPECT_EQ(world.Row(0).substr(0, 14), "  MOVE WHERE ?");
  EXPECT_EQ(unit.Order, data::OrderType::Move);
  EXPECT_FALSE(unit.HasLocalCommand);

  // Two tiles east: 4 unit columns, 2 tiles of distance.
  ASSERT_TRUE(world.Press(Key::ArrowRight));
  ASSERT_TRUE(world.Press(Key::ArrowRight));
  ASSERT_TRUE(world.Press(Key::H));
  EXPECT_EQ(unit.Objective, (data::UnitCoords{home.X + 4, home.Y}));
  EXPECT_EQ(world.Row(0).substr(0, 7 + unit.FullName().size()), "  WHO  " + unit.FullName());
  EXPECT_EQ(world.Row(1).substr(0, 17), "  OBJECTIVE HERE.");
  const std::string miles =
      fmt::format("  DISTANCE: {} MILES.", 2 * world.scenario->Data.HexSizeInMiles);
  EXPECT_EQ(world.Row(2).substr(0, miles.size()), miles);
  // The objective used up the order.
  ASSERT_TRUE(world.Press(Key::H));
  EXPECT_EQ(world.Row(0).substr(0, 20), "  GIVE ORDERS FIRST!");

  ASSERT_TRUE(world.Press(Key::A));  // no unit of the player's there
  EXPECT_EQ(world.Row(0).substr(0, 19), "  NO FRIENDLY UNIT.");

  ASSERT_TRUE(world.Press(Key::ArrowLeft));
  ASSERT_TRUE(world.Press(Key::ArrowLeft));
  ASSERT_TRUE(world.Press(Key::R));
  EXPECT_EQ(world.Row(0).substr(0, 9), "  RESERVE");
  EXPECT_EQ(unit.Objective, (data::UnitCoords{0, home.Y}));  // only X is cleared
  ASSERT_TRUE(world.Press(Key::D));
  EXPECT_EQ(world.Row(0).substr(0, 11), "  DEFENDING");
  EXPECT_EQ(unit.Objective, home);
  ASSERT_TRUE(world.Press(Key::H));  // on its own tile: no distance
  EXPECT_EQ(world.Row(2).find_first_not_of(' '), std::string::npos);
}

// A unit ordered to move to an objective makes its way there once the game runs.
TEST(MainScreenCommands, AnOrderedUnitMovesTowardsItsObjective) {
  MainScreenWorld world;
  world.ClearUnits();
  const auto& side0 = world.scenario->Units[0];
  const auto mover = std::ranges::find_if(side0, [&](const data::Unit& u) {
    return world.scenario->Data.UnitCanMove[static_cast<size_t>(u.Type)];
  });
  ASSERT_NE(mover, side0.end());
  const data::Unit& unit = world.PlaceAtCursor(0, static_cast<size_t>(mover - side0.begin()));
  const data::UnitCoords start = unit.XY;
  ASSERT_TRUE(world.Press(Key::M));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(world.Press(Key::ArrowLeft));
  ASSERT_TRUE(world.Press(Key::H));
  const data::UnitCoords objective{start.X - 6, start.Y};
  ASSERT_EQ(unit.Objective, objective);
  ASSERT_TRUE(world.Press(Key::F12));
  const int64_t days = world.screen->State().DaysElapsed();
  ASSERT_TRUE(world.TickUntil([&] { return world.screen->State().DaysElapsed() > days; }));
  EXPECT_LT(std::abs(unit.XY.X - objective.X), 6) << unit.FullString();
}

TEST(MainScreenCommands, HoldingTheButtonOnAUnitOpensTheOrderMenuOnce) {
  MainScreenWorld world;
  world.ClearUnits();
  world.PlaceAtCursor(0, 0);
  const ScreenPoint corner =
      world.screen->View().MapCoordsToScreenCoords(world.screen->View().GetCursorPosition());
  world.input.Apply(
      platform::CursorEvent{{static_cast<int>(corner.x) + 4, static_cast<int>(corner.y) + 4}});
  world.input.Apply(platform::MouseButtonEvent{true});
  for (int tick = 1; tick <= 30; ++tick) ASSERT_TRUE(world.Tick());
  EXPECT_FALSE(world.screen->HasListBox());
  ASSERT_TRUE(world.Tick());
  EXPECT_TRUE(world.screen->HasListBox());
  // Held on, the menu stays the one that opened; the release below the menu chooses nothing.
  for (int tick = 0; tick < 20; ++tick) ASSERT_TRUE(world.Tick());
  world.input.Apply(platform::MouseButtonEvent{false});
  ASSERT_TRUE(world.Tick());
  ASSERT_TRUE(world.screen->HasListBox());
  // MOVE, ATTACK, DEFEND: the third entry.
  ASSERT_TRUE(world.Press(Key::ArrowDown));
  ASSERT_TRUE(world.Press(Key::ArrowDown));
  ASSERT_TRUE(world.Press(Key::Enter));
  EXPECT_FALSE(world.screen->HasListBox());
  EXPECT_EQ(world.scenario->Units[0][0].Order, data::OrderType::Defend);
  EXPECT_EQ(world.Row(0).substr(0, 11), "  DEFENDING");
}

TEST(MainScreenCommands, UnitAndGeneralReports) {
  MainScreenWorld world;
  world.ClearUnits();
  const int64_t menMultiplier = world.scenario->Data.MenMultiplier;
  data::Unit& enemy = world.PlaceAtCursor(1, 0);
  enemy.MenCount = 123;
  enemy.TankCount = 0;
  enemy.InContactWithEnemy = false;
  ASSERT_TRUE(world.Press(Key::Space));
  EXPECT_EQ(world.Row(0).substr(0, 20), "   NO INFORMATION   ");
  ASSERT_TRUE(world.Press(Key::G));
  EXPECT_EQ(world.Row(0).substr(0, 20), "   NO INFORMATION   ");

  enemy.InContactWithEnemy = true;
  ASSERT_TRUE(world.Press(Key::Space));
  EXPECT_EQ(world.Row(0).substr(0, 14), "   ENEMY UNIT ");
  EXPECT_TRUE(Contains(world.Row(2), fmt::format(" {} MEN, ", 120 * menMultiplier)));

  data::Unit& own = world.PlaceAtCursor(0, 0);
  own.MenCount = 123;
  // A disk whose daily supply use adds up to 0 still gives a report.
  world.scenario->Data.AvgDailySupplyUse = 0;
  world.scenario->Data.Data163 = 0;
  own.General.Attack = 9;
  own.General.Defence = 14;
  own.General.Movement = 11;
  ASSERT_TRUE(world.Press(Key::Space));
  EXPECT_TRUE(Contains(world.Row(0), own.FullName()));
  EXPECT_TRUE(Contains(world.Row(1), fmt::format(" {} MEN, ", 123 * menMultiplier)));
  EXPECT_TRUE(Contains(world.Row(2), " DAYS SUPPLY."));
  EXPECT_TRUE(Contains(world.Row(3), " EXP ") && Contains(world.Row(3), " EFF "));
  EXPECT_TRUE(Contains(world.Row(4), "ORDR "));
  ASSERT_TRUE(world.Press(Key::G));
  EXPECT_TRUE(Contains(world.Row(0), own.General.Name));
  EXPECT_TRUE(Contains(world.Row(1), " POOR"));
  EXPECT_TRUE(Contains(world.Row(2), " EXCELLNT"));
  EXPECT_TRUE(Contains(world.Row(3), " FAIR"));
}

TEST(MainScreenCommands, CityReport) {
  MainScreenWorld world;
  ASSERT_TRUE(world.Press(Key::C));
  EXPECT_EQ(world.Row(0).substr(0, 6), "  NONE");
  data::City& city = world.scenario->Terrain.Cities[0];
  city.XY = world.CursorXY();
  city.VictoryPoints = 7;
  city.Owner = 1;
  ASSERT_TRUE(world.Press(Key::C));
  EXPECT_EQ(world.Row(0).substr(0, 2 + city.Name.size()), "  " + city.Name);
  const std::string points = fmt::format("  7 VICTORY POINTS, {}", world.scenario->Data.Sides[1]);
  EXPECT_EQ(world.Row(1).substr(0, points.size()), points);
}

// Switching sides hides the units, which holds the game until T; switching twice gives the
// first side and its flags back.
TEST(MainScreenCommands, SwitchingSidesTwice) {
  MainScreenWorld world;
  const sim::CommanderFlags flags = world.screen->State().CommanderFlags();
  ASSERT_TRUE(world.Press(Key::Q));
  EXPECT_EQ(world.screen->PlayerSide(), 1);
  EXPECT_EQ(world.Row(0).substr(0, 2), "  ");
  EXPECT_TRUE(Contains(world.Row(0), world.scenario->Data.Sides[1] + " PLAYER:"));
  EXPECT_EQ(world.Row(1).substr(0, 23), "  PRESS \"T\" TO CONTINUE");
  ASSERT_TRUE(world.Press(Key::Q));
  EXPECT_EQ(world.screen->PlayerSide(), 0);
  EXPECT_EQ(world.screen->State().CommanderFlags(), flags);
  // Hidden units: the game does not go on.
  for (int tick = 0; tick < 300; ++tick) ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.Status().find_first_not_of(' '), std::string::npos);
  ASSERT_TRUE(world.Press(Key::T));
  EXPECT_TRUE(world.TickUntil(
      [&] { return world.Status().find_first_not_of(' ') != std::string::npos; }, 400));
}

}  // namespace
}  // namespace halvorn::ui
