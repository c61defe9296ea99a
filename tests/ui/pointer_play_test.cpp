// A whole game by mouse alone and by touch alone, on an open disk: the scenario and variant
// lists, the options, the map scrolled to a unit first out of view, its order from the menu and
// its objective, the overview left by a click on a place, the final result and a new game. Keys
// only freeze the game while the unit is ordered (so that it stands still), open the overview
// and race to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/headless_script.h"
#include "support/widget_probes.h"
#include "ui/intro/option_selection.h"

namespace halvorn::ui {
namespace {

using data::kSide0;
using platform::HeadlessLoop;
using platform::InputEvent;
using platform::Key;
using platform::Point;
using testing::kInk;
using testing::kLightGrey;
using testing::MainScreenOf;
using testing::StepUntilPixel;
using testing::Ticks;

enum class Pointer { Mouse, Touch };

// The events of a pointer going down, moving while down, and coming up.
std::vector<InputEvent> Down(Pointer pointer, Point at) {
  if (pointer == Pointer::Touch) return {platform::TouchEvent{7, at, true}};
  return {platform::CursorEvent{at}, platform::MouseButtonEvent{true}};
}
std::vector<InputEvent> Move(Pointer pointer, Point at) {
  if (pointer == Pointer::Touch) return {platform::TouchEvent{7, at, true}};
  return {platform::CursorEvent{at}};
}
std::vector<InputEvent> Up(Pointer pointer, Point at) {
  if (pointer == Pointer::Touch) return {platform::TouchEvent{7, at, false}};
  return {platform::CursorEvent{at}, platform::MouseButtonEvent{false}};
}

// A click or a tap: down in one tick, up in the next, and a tick after it.
::testing::AssertionResult Tap(HeadlessLoop& loop, Pointer pointer, Point at) {
  for (const auto& events : {Down(pointer, at), Up(pointer, at), std::vector<InputEvent>{}}) {
    if (auto stepped = loop.Step(events); !stepped) {
      return ::testing::AssertionFailure() << stepped.error().message;
    }
  }
  return ::testing::AssertionSuccess();
}

// A drag from one point to another, a few pixels a tick.
::testing::AssertionResult Drag(HeadlessLoop& loop, Pointer pointer, Point from, Point to) {
  std::vector<std::vector<InputEvent>> ticks = {Down(pointer, from)};
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    ticks.push_back(Move(
        pointer, {from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps}));
  }
  ticks.push_back(Up(pointer, to));
  for (const auto& events : ticks) {
    if (auto stepped = loop.Step(events); !stepped) {
      return ::testing::AssertionFailure() << stepped.error().message;
    }
  }
  return ::testing::AssertionSuccess();
}

Point Middle(const MainScreen& screen, data::MapCoords tile) {
  const ScreenPoint corner = screen.View().MapCoordsToScreenCoords(tile);
  return {static_cast<int>(corner.x) + 8, static_cast<int>(corner.y) + 4};
}

bool WellInView(const MainScreen& screen, data::MapCoords tile) {
  const MapView::Area area = screen.View().VisibleArea();
  return area.minX + 2 <= tile.X && tile.X <= area.maxX - 2 && area.minY + 2 <= tile.Y &&
         tile.Y <= area.maxY - 2;
}

class PointerPlay : public ::testing::TestWithParam<Pointer> {};

TEST_P(PointerPlay, AWholeGameWithThePointerAlone) {
  const Pointer pointer = GetParam();
  testing::HeadlessGame run(0, 5);
  const Game& game = run.game;
  HeadlessLoop& loop = run.loop;

  ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));  // the scenario list
  ASSERT_TRUE(Tap(loop, pointer, {40, 51}));
  ASSERT_TRUE(StepUntilPixel(loop, 16, 32, kInk));  // the variant list
  ASSERT_TRUE(Tap(loop, pointer, {40, 51}));

  // The options: the unit display changed, the row marker with it; the prompt starts the game.
  const auto* options = dynamic_cast<const OptionSelection*>(game.Screen());
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(Tap(loop, pointer, {172, 75}));
  EXPECT_EQ(options->CursorRow(), 3);
  EXPECT_EQ(options->Options().UnitDisplay.value, 1);
  ASSERT_TRUE(Tap(loop, pointer, {60, 139}));
  ASSERT_NE(MainScreenOf(game), nullptr);
  ASSERT_TRUE(Ticks(loop, 300));
  ASSERT_TRUE(testing::Keys(loop, {Key::F}));
  // The key waits its turn behind an animation.
  for (int tick = 0; tick < 600 && !MainScreenOf(game)->IsFrozen(); ++tick) {
    ASSERT_TRUE(loop.Update());
  }
  ASSERT_TRUE(MainScreenOf(game)->IsFrozen());

  // A unit of the player's out of view, the farthest down: the map dragged until it is well in
  // view, the cursor where it was.
  const MainScreen& screen = *MainScreenOf(game);
  const data::Units& units = screen.State().Units();
  std::vector<size_t> hidden;
  for (size_t i = 0; i < units[kSide0].size(); ++i) {
    const data::Unit& unit = units[kSide0][i];
    if (unit.IsInGame && !screen.View().AreMapCoordsVisible(data::ToMapCoords(unit.XY))) {
      hidden.push_back(i);
    }
  }
  ASSERT_FALSE(hidden.empty());
  const size_t index = *std::ranges::max_element(
      hidden, {}, [&](size_t i) { return data::ToMapCoords(units[kSide0][i].XY).Y; });
  const data::MapCoords tile = data::ToMapCoords(units[kSide0][index].XY);
  const data::MapCoords cursor = screen.View().GetCursorPosition();
  for (int drags = 0; drags < 40 && !WellInView(screen, tile); ++drags) {
    const MapView::Area area = screen.View().VisibleArea();
    const int dx = tile.X < area.minX + 2 ? 48 : tile.X > area.maxX - 2 ? -48 : 0;
    const int dy = tile.Y < area.minY + 2 ? 24 : tile.Y > area.maxY - 2 ? -24 : 0;
    ASSERT_TRUE(Drag(loop, pointer, {160, 140}, {160 + dx, 140 + dy}));
  }
  ASSERT_TRUE(WellInView(screen, tile));
  // A touch puts the cursor where it begins, a click where it ends: a drag of the mouse leaves
  // it.
  if (pointer == Pointer::Mouse) {
    EXPECT_EQ(screen.View().GetCursorPosition(), cursor);
  }
  EXPECT_FALSE(screen.HasListBox());

  // Held on the unit, the order menu; MOVE from it; a tile two columns on, its objective.
  ASSERT_TRUE(Ticks(loop, 32, Down(pointer, Middle(screen, tile))));
  ASSERT_TRUE(screen.HasListBox());
  if (pointer == Pointer::Mouse) {
    ASSERT_TRUE(Ticks(loop, 1, Move(pointer, {50, 25})));
    ASSERT_TRUE(Ticks(loop, 1, Up(pointer, {50, 25})));
  } else {
    ASSERT_TRUE(Ticks(loop, 1, Up(pointer, Middle(screen, tile))));
    ASSERT_TRUE(Tap(loop, pointer, {50, 25}));
  }
  EXPECT_FALSE(screen.HasListBox());
  EXPECT_EQ(units[kSide0][index].Order, data::OrderType::Move);
  const data::MapCoords objective{tile.X + 2, tile.Y};
  ASSERT_TRUE(Tap(loop, pointer, Middle(screen, objective)));
  EXPECT_EQ(units[kSide0][index].Objective, data::ToUnitCoords(objective));
  EXPECT_EQ(testing::Text(screen.Messages().Row(1)).substr(0, 17), "  OBJECTIVE HERE.");

  // The overview left by a click on a place: the cursor there, well in view.
  ASSERT_TRUE(testing::Keys(loop, {Key::O}));
  ASSERT_TRUE(screen.HasOverviewMap());
  // The overview shows the map four pixels a tile across and two down, in the screen's middle.
  const data::MapCoords place{cursor.X + 6, cursor.Y + 4};
  const OverviewMap& overview = *screen.Overview();
  const Point onPlace{(336 - 4 * overview.Width()) / 2 + 4 * static_cast<int>(place.X) + 1,
                      (240 - 2 * overview.Height()) / 2 + 2 * static_cast<int>(place.Y) + 1};
  ASSERT_TRUE(Tap(loop, pointer, onPlace));
  EXPECT_FALSE(screen.HasOverviewMap());
  EXPECT_EQ(screen.View().GetCursorPosition(), place);
  EXPECT_TRUE(WellInView(screen, place));

  // Racing to the end: the status bar's prompt shows the result, a click starts a new game.
  ASSERT_TRUE(testing::Keys(loop, {Key::F, Key::F12}));
  for (int tick = 0; tick < 2'000'000 && !MainScreenOf(game)->IsGameOver(); ++tick) {
    ASSERT_TRUE(loop.Update());
  }
  ASSERT_TRUE(MainScreenOf(game)->IsGameOver());
  ASSERT_TRUE(Tap(loop, pointer, {100, 65}));
  ASSERT_EQ(loop.Screen().At(0, 0), kLightGrey);  // the final result
  ASSERT_TRUE(Tap(loop, pointer, {100, 200}));
  ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));  // a new game's scenario list
}

INSTANTIATE_TEST_SUITE_P(ByDevice, PointerPlay, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& device) {
                           return device.param == Pointer::Mouse ? "Mouse" : "Touch";
                         });

}  // namespace
}  // namespace halvorn::ui
