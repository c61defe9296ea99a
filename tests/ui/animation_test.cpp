/*
 * Steps map animations by hand, one Update per tick, and checks which icon or picture each step
 * gives. The icon test reads the view's list of shown icons; the others draw into a 336 by 240
 * image and compare it with the view's own DrawSpriteBetween for the same point of the path.
 */
#include "ui/map/animation.h"

#include <gtest/gtest.h>

#include "support/main_screen_view.h"
#include "support/open_disk_scenario.h"

namespace halvorn::ui {
namespace {

// The view is made from the scenario, so it is a member of a type derived from it: bases are built
// first.
struct AnimationWorld : testing::OpenDiskScenario {
  std::unique_ptr<MapView> view = testing::MainScreenView(*this);
};

TEST(IconsAnimation, ShowsEachIconForThreeTicksAndKeepsTheLast) {
  AnimationWorld world;
  MapView& view = *world.view;
  IconsAnimation circles(view, CircleIcons, {5, 5});
  std::vector<const platform::Image*> shown;
  int updates = 0;
  while (!circles.Done()) {
    circles.Update();
    ++updates;
    ASSERT_EQ(view.ShownIcons().size(), 1u);
    shown.push_back(view.ShownIcons()[0]);
  }
  EXPECT_EQ(updates, 18);
  // Icon 7 appears for only two updates because the third already switches to icon 6.
  EXPECT_EQ(shown[0], &view.GetSpriteFromIcon(7));
  EXPECT_EQ(shown[1], &view.GetSpriteFromIcon(7));
  EXPECT_EQ(shown[2], &view.GetSpriteFromIcon(6));
  EXPECT_EQ(shown[17], &view.GetSpriteFromIcon(1));
}

TEST(IconAnimation, OneFrameStandsAtItsStartUntilTheFirstUpdate) {
  AnimationWorld world;
  MapView& view = *world.view;
  view.SetCursorPosition({10, 9});
  IconAnimation truck(view, 8, {6, 4}, {7, 4}, 1);
  EXPECT_FALSE(truck.Done());
  platform::Image drawn(336, 240), expected(336, 240);
  truck.Draw(drawn);
  view.DrawSpriteBetween(view.GetSpriteFromIcon(8), {6, 4}, {6, 4}, 0, expected);
  EXPECT_TRUE(drawn == expected);
  truck.Update();
  EXPECT_TRUE(truck.Done());
}

TEST(UnitAnimation, GlidesOverItsFrames) {
  AnimationWorld world;
  MapView& view = *world.view;
  data::Unit unit;
  unit.Type = 2;
  UnitAnimation move(view, nullptr, unit, {6, 4}, {7, 4}, 30);
  for (int i = 0; i < 15; ++i) move.Update();
  platform::Image drawn(336, 240), expected(336, 240);
  move.Draw(drawn);
  // 15 of 30 frames is 0.5 of the way.
  view.DrawSpriteBetween(view.GetSpriteForUnit(unit), {6, 4}, {7, 4}, 0.5, expected);
  EXPECT_TRUE(drawn == expected);
  EXPECT_FALSE(move.Done());
  for (int i = 0; i < 15; ++i) move.Update();
  EXPECT_TRUE(move.Done());
}

}  // namespace
}  // namespace halvorn::ui
