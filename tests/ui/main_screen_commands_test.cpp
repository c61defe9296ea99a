// The player's commands on the main screen, mostly given before the simulation's first message
// (it waits for its first answer until the hundredth tick), so that only the commands change
// units.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/geometry.h"
#include "support/main_screen_world.h"

namespace halvorn::ui {
namespace {

using data::kSide0;
using data::kSide1;
using platform::Key;
using testing::MainScreenWorld;

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST(MainScreenCommands, OrdersAndObjectivesByKey) {
  MainScreenWorld world;
  const data::UnitCoords home = world.CursorXY();
  world.ClearUnits();
  world.PlaceAtCursor(kSide0, 0);
  const data::Unit& unit = world.scenario->Units[kSide0][0];
  world.scenario->Units[kSide0][0].HasLocalCommand = true;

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
  const auto& side0 = world.scenario->Units[kSide0];
  const auto mover = std::ranges::find_if(side0, [&](const data::Unit& u) {
    return world.scenario->Data.UnitCanMove[static_cast<size_t>(u.Type)];
  });
  ASSERT_NE(mover, side0.end());
  const data::Unit& unit = world.PlaceAtCursor(kSide0, static_cast<size_t>(mover - side0.begin()));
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
  world.PlaceAtCursor(kSide0, 0);
  world.PressButtonAtCursor();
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
  EXPECT_EQ(world.scenario->Units[kSide0][0].Order, data::OrderType::Defend);
  EXPECT_EQ(world.Row(0).substr(0, 11), "  DEFENDING");
}

// Orders by the mouse alone: let go over ATTACK in the menu the held button opened, then a
// click on a tile makes it the objective. After an order by key a click only moves the cursor.
TEST(MainScreenCommands, OrdersByTheMouseAlone) {
  MainScreenWorld world;
  const data::UnitCoords home = world.CursorXY();
  world.ClearUnits();
  const data::Unit& unit = world.PlaceAtCursor(kSide0, 0);
  world.PressButtonAtCursor();
  for (int tick = 1; tick <= 31; ++tick) ASSERT_TRUE(world.Tick());
  ASSERT_TRUE(world.screen->HasListBox());
  world.input.Apply(platform::CursorEvent{{40, 34}});  // the menu's second row: ATTACK
  ASSERT_TRUE(world.Tick());
  world.input.Apply(platform::MouseButtonEvent{false});
  ASSERT_TRUE(world.Tick());
  EXPECT_FALSE(world.screen->HasListBox());
  EXPECT_EQ(unit.Order, data::OrderType::Attack);

  const auto clickAt = [&](data::MapCoords tile) {
    const ui::ScreenPoint corner = world.screen->View().MapCoordsToScreenCoords(tile);
    world.input.Apply(
        platform::CursorEvent{{static_cast<int>(corner.x) + 4, static_cast<int>(corner.y) + 4}});
    world.input.Apply(platform::MouseButtonEvent{true});
    world.input.Apply(platform::MouseButtonEvent{false});
    return world.Tick() && world.Tick();
  };
  const data::MapCoords tile = data::ToMapCoords(home);
  ASSERT_TRUE(clickAt({tile.X - 2, tile.Y}));
  EXPECT_EQ(unit.Objective, (data::UnitCoords{home.X - 4, home.Y}));
  EXPECT_EQ(world.Row(1).substr(0, 17), "  OBJECTIVE HERE.");
  ASSERT_TRUE(clickAt(tile));  // the objective is given: a click moves the cursor only
  EXPECT_EQ(unit.Objective, (data::UnitCoords{home.X - 4, home.Y}));

  ASSERT_TRUE(world.Press(Key::M));
  ASSERT_TRUE(clickAt({tile.X - 1, tile.Y}));
  EXPECT_EQ(unit.Objective, (data::UnitCoords{home.X - 4, home.Y}));
  EXPECT_EQ(world.screen->View().GetCursorPosition(), (data::MapCoords{tile.X - 1, tile.Y}));
}

// S in the tick that the held button opens the order menu: closing the save dialog leaves the
// order menu open.
TEST(MainScreenCommands, ClosingADialogLeavesTheOrderMenuOpenedWithIt) {
  MainScreenWorld world;
  world.ClearUnits();
  world.PlaceAtCursor(kSide0, 0);
  world.PressButtonAtCursor();
  for (int tick = 1; tick <= 30; ++tick) ASSERT_TRUE(world.Tick());
  ASSERT_TRUE(world.Tick({Key::S}));
  world.input.Apply(platform::MouseButtonEvent{false});
  ASSERT_TRUE(world.screen->HasInputBox());
  ASSERT_TRUE(world.screen->HasListBox());
  ASSERT_TRUE(world.Press(Key::Escape));
  EXPECT_FALSE(world.screen->HasInputBox());
  EXPECT_TRUE(world.screen->HasListBox());
  ASSERT_TRUE(world.Press(Key::Enter));  // MOVE
  EXPECT_FALSE(world.screen->HasListBox());
  EXPECT_EQ(world.scenario->Units[kSide0][0].Order, data::OrderType::Move);
}

TEST(MainScreenCommands, UnitAndGeneralReports) {
  MainScreenWorld world;
  world.ClearUnits();
  const int64_t menMultiplier = world.scenario->Data.MenMultiplier;
  data::Unit& enemy = world.PlaceAtCursor(kSide1, 0);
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

  data::Unit& own = world.PlaceAtCursor(kSide0, 0);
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
  city.Owner = kSide1;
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
  EXPECT_EQ(world.screen->PlayerSide(), kSide1);
  EXPECT_EQ(world.Row(0).substr(0, 2), "  ");
  EXPECT_TRUE(Contains(world.Row(0), world.scenario->Data.Sides[1] + " PLAYER:"));
  EXPECT_EQ(world.Row(1).substr(0, 23), "  PRESS \"T\" TO CONTINUE");
  ASSERT_TRUE(world.Press(Key::Q));
  EXPECT_EQ(world.screen->PlayerSide(), kSide0);
  EXPECT_EQ(world.screen->State().CommanderFlags(), flags);
  // Hidden units: the game does not go on.
  for (int tick = 0; tick < 300; ++tick) ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.Status().find_first_not_of(' '), std::string::npos);
  ASSERT_TRUE(world.Press(Key::T));
  EXPECT_TRUE(world.TickUntil(
      [&] { return world.Status().find_first_not_of(' ') != std::string::npos; }, 400));
}

// At 18:00 the screen waits after the status report; when the message after it is a unit's
// move, it waits with the simulation in the middle of that unit's update, and F freezes it
// there. An order and an objective given to the moving unit then are in force once the
// simulation has gone on and written the unit back.
TEST(MainScreenCommands, OrdersGivenToAUnitInTheMiddleOfItsMoveAreKept) {
  // The game begins one tick before 18:00. The first tick updates the first k units of the
  // player's that can move (k units per tick), so that the 18:00 tick begins with the next one,
  // which is sent to a free neighbouring tile, fast enough to take the step at once.
  data::Unit* mover = nullptr;
  data::UnitCoords free{};
  MainScreenWorld world(0, [&](MainScreenWorld& w) {
    data::Data& rules = w.scenario->Data;
    data::Scenario& scenario = w.gameData->Scenarios[0];
    scenario.StartHour = 17;
    scenario.StartMinute = 60 - rules.MinutesPerTick;
    // The unit (after the first) with the fastest step to a free neighbour.
    int64_t k = 0, moverK = 0, fastest = 0;
    for (data::Unit& unit : w.scenario->Units[kSide0]) {
      const size_t type = static_cast<size_t>(unit.Type);
      if (!unit.IsInGame || !rules.UnitCanMove[type]) continue;
      for (int i = 0; i < 6 && k > 0; ++i) {
        const data::UnitCoords n = data::IthNeighbour(unit.XY, i);
        const size_t terrain = static_cast<size_t>(w.gameData->TerrainTypeMap.terrainTypeAt(n));
        const int64_t speed = rules.MoveSpeedPerTerrainTypeAndUnit[terrain][type];
        if (!w.scenario->Units.IsUnitAt(n) && speed > fastest) {
          mover = &unit;
          free = n;
          moverK = k;
          fastest = speed;
        }
      }
      ++k;
    }
    ASSERT_NE(mover, nullptr);
    rules.UnitUpdatesPerTimeIncrement = 2 * moverK;
    mover->Order = data::OrderType::Move;
    mover->Objective = free;
    mover->Formation = mover->TargetFormation =
        rules.Data176[static_cast<size_t>(data::OrderType::Move)][0] & 7;
    mover->General.Movement = 15;  // the fastest general, so that it takes the step at once
  });
  ASSERT_NE(mover, nullptr);
  const data::Unit& unit = *mover;
  const game::GameState& state = world.screen->State();
  const data::TerrainTypeMap& flags = world.gameData->TerrainTypeMap;
  // The cursor on the unit, so that its move is shown.
  const data::MapCoords tile = data::ToMapCoords(unit.XY);
  for (int step = 0; step < 200 && world.screen->View().GetCursorPosition() != tile; ++step) {
    const data::MapCoords cursor = world.screen->View().GetCursorPosition();
    ASSERT_TRUE(world.Press(cursor.X < tile.X   ? Key::ArrowRight
                            : cursor.X > tile.X ? Key::ArrowLeft
                            : cursor.Y < tile.Y ? Key::ArrowDown
                                                : Key::ArrowUp));
  }
  ASSERT_EQ(world.screen->View().GetCursorPosition(), tile);

  // The simulation takes the unit's flag off while it moves. F, pressed then, is taken once
  // the move's animation is over.
  ASSERT_TRUE(world.TickUntil([&] { return !flags.ContainsUnit(unit.XY); }, 5'000));
  ASSERT_EQ(state.Hour(), 18);
  ASSERT_TRUE(world.Press(Key::F));
  ASSERT_TRUE(world.TickUntil([&] { return world.screen->IsFrozen(); }, 100));
  ASSERT_TRUE(world.Press(Key::D));
  ASSERT_TRUE(world.Press(Key::ArrowRight));
  ASSERT_TRUE(world.Press(Key::ArrowRight));
  ASSERT_TRUE(world.Press(Key::H));
  const data::UnitCoords objective = data::ToUnitCoords({tile.X + 2, tile.Y});
  ASSERT_EQ(unit.Objective, objective);
  ASSERT_FALSE(flags.ContainsUnit(unit.XY)) << "the update ended before the orders";

  ASSERT_TRUE(world.Press(Key::F));
  ASSERT_TRUE(world.TickUntil([&] { return flags.ContainsUnit(unit.XY); }, 2'000));
  EXPECT_EQ(unit.XY, free);
  EXPECT_EQ(unit.Order, data::OrderType::Defend);
  EXPECT_EQ(unit.Objective, objective);
}

}  // namespace
}  // namespace halvorn::ui
