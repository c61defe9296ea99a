// What the map now answers besides its old commands: Escape forgets a pending order, F1 (or the
// pad's right stick right) shows the key list and holds the game, W brings the message's unit
// wholly into view, the wheel and a pointer resting at the edge scroll, and a save over a name
// already taken asks first.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/main_screen_view.h"
#include "support/main_screen_world.h"
#include "support/scoped_home.h"

namespace halvorn::ui {
namespace {

using data::kSide0;
using platform::Key;
using testing::MainScreenWorld;

TEST(MapKeys, EscapeForgetsTheUnitWaitingForItsObjective) {
  MainScreenWorld world;
  world.ClearUnits();
  const data::Unit& unit = world.PlaceAtCursor(kSide0, 0);
  const data::UnitCoords objective = unit.Objective;
  ASSERT_TRUE(world.Press(Key::M));
  EXPECT_EQ(world.Row(0).substr(0, 14), "  MOVE WHERE ?");
  ASSERT_TRUE(world.Press(Key::Escape));
  EXPECT_EQ(world.Row(0).find_first_not_of(' '), std::string::npos);
  ASSERT_TRUE(world.Press(Key::ArrowRight));
  ASSERT_TRUE(world.Press(Key::H));
  EXPECT_EQ(world.Row(0).substr(0, 20), "  GIVE ORDERS FIRST!");
  EXPECT_EQ(unit.Objective, objective);
}

TEST(MapKeys, TheKeyListHoldsTheGameUntilAnyPress) {
  for (bool pad : {false, true}) {
    MainScreenWorld world;
    ASSERT_TRUE(world.TickUntil([&] { return world.screen->State().IsResumable(); }, 2'000));
    if (pad) {
      world.input.Apply(platform::PadEvent{platform::PadControl::RightStickRight, true});
      ASSERT_TRUE(world.Tick());
      world.input.Apply(platform::PadEvent{platform::PadControl::RightStickRight, false});
      ASSERT_TRUE(world.Tick());
    } else {
      ASSERT_TRUE(world.Press(Key::F1));
    }
    ASSERT_NE(world.screen->KeyList(), nullptr);
    EXPECT_TRUE(world.screen->AreUnitsHidden());
    // A line for every key, with the pad's controls for the same: Space is the pad's X.
    const auto& lines = world.screen->KeyList()->Lines();
    EXPECT_EQ(testing::Text(lines[0]).substr(0, 24), " KEYS      PAD      WHAT");
    const auto space = std::ranges::find_if(
        lines, [](const Label& line) { return testing::Text(line).starts_with(" SPACE"); });
    ASSERT_NE(space, lines.end());
    EXPECT_EQ(testing::Text(*space).substr(0, 31), " SPACE     X        UNIT REPORT");
    EXPECT_EQ(lines.size(), 30u);  // one screen of the game font's rows
    const int64_t messages = world.screen->Summary().messages;
    for (int tick = 0; tick < 600; ++tick) ASSERT_TRUE(world.Tick());
    EXPECT_EQ(world.screen->Summary().messages, messages);
    ASSERT_TRUE(world.Press(Key::Semicolon));
    EXPECT_EQ(world.screen->KeyList(), nullptr);
    EXPECT_FALSE(world.screen->AreUnitsHidden());
  }
}

TEST(MapPointer, TheWheelAndAPointerRestingAtTheEdgeScroll) {
  MainScreenWorld world;
  ASSERT_TRUE(world.Tick());
  const MapView::Area start = world.screen->View().VisibleArea();
  const data::MapCoords cursor = world.screen->View().GetCursorPosition();
  world.input.Apply(platform::CursorEvent{{160, 140}});
  world.input.Apply(platform::WheelEvent{0, 1});
  ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.screen->View().VisibleArea().minY, start.minY + 2);
  world.input.Apply(platform::WheelEvent{0, -1});
  ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.screen->View().VisibleArea().minY, start.minY);
  // Resting at the right edge: nothing for a third of a second, then a column every tenth.
  world.input.Apply(platform::CursorEvent{{325, 140}});
  for (int tick = 1; tick < 20; ++tick) ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.screen->View().VisibleArea().minX, start.minX);
  ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.screen->View().VisibleArea().minX, start.minX + 1);
  for (int tick = 0; tick < 6; ++tick) ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.screen->View().VisibleArea().minX, start.minX + 2);
  // Just inside the edge band's end, nothing.
  world.input.Apply(platform::CursorEvent{{321, 140}});
  for (int tick = 0; tick < 60; ++tick) ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.screen->View().VisibleArea().minX, start.minX + 2);
  EXPECT_EQ(world.screen->View().GetCursorPosition(), cursor);
}

TEST(MapView, WBringsTheUnitWhollyIntoView) {
  testing::OpenDiskScenario world;
  auto view = testing::MainScreenView(world);
  // The cursor's rule shows a tile half in view; the unit's tile and its icon come wholly (but
  // for the area's first tile of an even row, which starts left of the view).
  for (data::MapCoords tile : {data::MapCoords{20, 1}, {1, 40}, {30, 18}, {63, 62}, {62, 63}}) {
    view->SetCursorPosition(tile);
    view->BringIntoView(tile);
    const ScreenPoint corner = view->MapCoordsToScreenCoords(tile);
    EXPECT_TRUE(view->AreScreenCoordsVisible(corner.x, corner.y - 5)) << tile.X << "," << tile.Y;
    EXPECT_TRUE(view->AreScreenCoordsVisible(corner.x + 15, corner.y + 7))
        << tile.X << "," << tile.Y;
  }
}

TEST(MapSaves, ASaveOverANameTakenAsksFirst) {
  testing::ScopedHome home;
  MainScreenWorld world;
  ASSERT_TRUE(world.TickUntil([&] { return world.screen->State().IsResumable(); }, 2'000));
  const auto save = [&] {
    ASSERT_TRUE(world.Press(Key::S));
    ASSERT_TRUE(world.Press(Key::A));
    ASSERT_TRUE(world.Press(Key::Enter));
  };
  save();
  EXPECT_EQ(world.Row(4).substr(0, 11), "  COMPLETED");
  const auto file = home.Saves() / "A.sav";
  const auto written = std::filesystem::last_write_time(file);
  save();
  ASSERT_TRUE(world.screen->AsksToReplace());
  EXPECT_EQ(world.Row(3).substr(0, 19), "  REPLACE IT? (Y/N)");
  ASSERT_TRUE(world.Press(Key::N));
  EXPECT_FALSE(world.screen->AsksToReplace());
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
  save();
  ASSERT_TRUE(world.screen->AsksToReplace());
  ASSERT_TRUE(world.Press(Key::Y));
  EXPECT_FALSE(world.screen->AsksToReplace());
  EXPECT_EQ(world.Row(4).substr(0, 11), "  COMPLETED");
}

}  // namespace
}  // namespace halvorn::ui
