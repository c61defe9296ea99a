// The main screen's prompts that name a key: in the words of the device last pressed, the
// continue prompt in view for as long as the units are off the map, and the prompts answering
// clicks as their keys do.
#include <gtest/gtest.h>

#include "support/main_screen_world.h"
#include "support/scoped_home.h"

namespace halvorn::ui {
namespace {

using platform::Key;
using platform::PadControl;
using testing::MainScreenWorld;

const std::string kKeysContinue = "  PRESS \"T\" TO CONTINUE";
const std::string kPadContinue = "  PRESS \"A\" TO CONTINUE";

// A tap of the pad's control, and the tick after it.
::testing::AssertionResult PadTap(MainScreenWorld& world, PadControl control) {
  world.input.Apply(platform::PadEvent{control, true});
  if (!world.Tick()) return ::testing::AssertionFailure();
  world.input.Apply(platform::PadEvent{control, false});
  if (!world.Tick()) return ::testing::AssertionFailure();
  return ::testing::AssertionSuccess();
}

// The mouse button pressed and let go at the point, a tick each.
::testing::AssertionResult ClickAt(MainScreenWorld& world, platform::Point at) {
  world.input.Apply(platform::CursorEvent{at});
  world.input.Apply(platform::MouseButtonEvent{true});
  if (!world.Tick()) return ::testing::AssertionFailure();
  world.input.Apply(platform::MouseButtonEvent{false});
  if (!world.Tick()) return ::testing::AssertionFailure();
  return ::testing::AssertionSuccess();
}

TEST(Prompts, TheContinuePromptStaysWhileTheUnitsAreOffTheMap) {
  testing::ScopedHome home;
  MainScreenWorld world;
  ASSERT_TRUE(world.TickUntil([&] { return world.screen->State().IsResumable(); }, 2'000));
  // A save, so that the load dialog opens.
  ASSERT_TRUE(world.Press(Key::S));
  ASSERT_TRUE(world.Press(Key::A));
  ASSERT_TRUE(world.Press(Key::Enter));
  ASSERT_TRUE(world.Press(Key::Q));
  EXPECT_EQ(world.Row(1).substr(0, kKeysContinue.size()), kKeysContinue);
  // The load dialog takes the box; cancelled, the prompt comes back on the last row.
  ASSERT_TRUE(world.Press(Key::L));
  ASSERT_TRUE(world.screen->HasListBox());
  ASSERT_TRUE(world.Press(Key::Escape));
  ASSERT_FALSE(world.screen->HasListBox());
  ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.Row(4).substr(0, kKeysContinue.size()), kKeysContinue);
  // A report takes the box, and the prompt is back below it.
  ASSERT_TRUE(world.Press(Key::C));
  EXPECT_NE(world.Row(0).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(world.Row(4).substr(0, kKeysContinue.size()), kKeysContinue);

  // The pad's words after a press of the pad, the keyboard's after a key.
  ASSERT_TRUE(PadTap(world, PadControl::X));
  EXPECT_EQ(world.Row(4).substr(0, kPadContinue.size()), kPadContinue);
  ASSERT_TRUE(world.Press(Key::U));
  EXPECT_EQ(world.Row(4).substr(0, kKeysContinue.size()), kKeysContinue);
  ASSERT_TRUE(world.Press(Key::S));
  EXPECT_EQ(world.Row(1), "  (PRESS ESCAPE TO CANCEL)" + std::string(16, ' '));
  ASSERT_TRUE(PadTap(world, PadControl::Left));
  EXPECT_EQ(world.Row(1), "  (PRESS B TO CANCEL)" + std::string(21, ' '));
  // A click on the cancel prompt cancels, one on the continue prompt brings the units back.
  ASSERT_TRUE(ClickAt(world, {60, 33}));
  EXPECT_FALSE(world.screen->HasInputBox());
  ASSERT_TRUE(world.Tick());
  ASSERT_TRUE(world.screen->AreUnitsHidden());
  EXPECT_EQ(world.Row(4).substr(0, kKeysContinue.size()), kKeysContinue);
  ASSERT_TRUE(ClickAt(world, {60, 57}));
  EXPECT_FALSE(world.screen->AreUnitsHidden());
}

}  // namespace
}  // namespace halvorn::ui
