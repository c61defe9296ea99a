/*
 * Checks the gamepad's bindings in two ways: the table itself, for controls bound twice and for
 * agreement with the README, and then the lookups that answer key questions from pad and keyboard
 * together. The lookup tests feed events to one Input, which two PadKeys of different screens
 * read, so the same press can mean different things to each. Events are applied first and show in
 * the answers after the next Tick.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "base/host_file.h"
#include "ui/pad/pad_keys.h"
#include "ui/pad/pad_mapping.h"

namespace halvorn::ui {
namespace {

using platform::Key;
using platform::KeyEvent;
using platform::Modifier;
using platform::PadControl;
using platform::PadEvent;

TEST(PadMapping, EachControlDoesOneThingOnEachScreen) {
  std::set<std::pair<PadScreen, PadControl>> bound;
  // The pair is what must be unique: a control may return on another screen, but a second emplace
  // of the same pair reports false.
  for (const PadBinding& binding : PadBindings()) {
    EXPECT_TRUE(bound.emplace(binding.screen, binding.control).second)
        << PadControlName(binding.control) << " twice on screen "
        << static_cast<int>(binding.screen);
  }
}

// The README shows the table that -help prints, indented as a block.
TEST(PadMapping, TheReadmeShowsTheTable) {
  auto readme = ReadHostFile(std::string(HALVORN_OPENDISK_DIR) + "/../README.md");
  ASSERT_TRUE(readme) << readme.error().message;
  const std::string text(readme->begin(), readme->end());
  std::string block;
  const std::string table = PadMappingText();
  // Each line of the table, the last included, has to end in a newline, since start moves to just
  // past the one found.
  for (size_t start = 0; start < table.size();) {
    const size_t end = table.find('\n', start);
    block += "    " + table.substr(start, end - start) + "\n";
    start = end + 1;
  }
  EXPECT_NE(text.find(block), std::string::npos) << block;
}

TEST(PadKeys, AKeyIsHeldByItselfOrAControlBoundToIt) {
  platform::Input input;
  const PadKeys map(input, PadScreen::Map);
  const PadKeys options(input, PadScreen::Options);
  input.Apply(PadEvent{PadControl::Y, true});  // ? on the map
  input.Tick();
  EXPECT_TRUE(map.IsKeyJustPressed(Key::Slash));
  // No Shift key is down: the binding of Y brings the modifier with it.
  EXPECT_TRUE(map.WasPressedWith(Key::Slash, Modifier::Shift));
  EXPECT_FALSE(map.WasPressedWith(Key::Slash, Modifier::Control));
  EXPECT_EQ(options.KeyDuration(Key::Slash), 0);  // Y means nothing on the options
  input.Apply(KeyEvent{Key::Slash, true});
  input.Tick();
  // Y is in its second tick and the key in its first, so the answer is 2, not 1 or 3.
  EXPECT_EQ(map.KeyDuration(Key::Slash), 2);  // the longer of the two holds
  input.Apply(PadEvent{PadControl::Y, false});
  input.Tick();
  EXPECT_FALSE(map.IsKeyJustReleased(Key::Slash));  // the key still holds it
  // Y no longer counts; the key, pressed a tick later, has now reached 2 by itself.
  EXPECT_EQ(map.KeyDuration(Key::Slash), 2);
  input.Apply(KeyEvent{Key::Slash, false});
  input.Tick();
  EXPECT_TRUE(map.IsKeyJustReleased(Key::Slash));
  EXPECT_EQ(map.KeyDuration(Key::Slash), 0);
}

TEST(PadKeys, ThePadsOwnActionsAndAnyKey) {
  platform::Input input;
  const PadKeys lists(input, PadScreen::Lists);
  const PadKeys overview(input, PadScreen::Overview);
  input.Apply(PadEvent{PadControl::Down, true});
  input.Tick();
  EXPECT_TRUE(lists.IsActionJustPressed(PadAction::Next));
  EXPECT_FALSE(lists.IsActionJustPressed(PadAction::Previous));
  EXPECT_FALSE(lists.IsKeyJustPressed(Key::ArrowDown));  // on the lists it is no arrow
  EXPECT_FALSE(overview.AnyKeyJustPressed());
  input.Apply(PadEvent{PadControl::B, true});
  // Down was not let go, so this tick is its second, while B is newly pressed.
  input.Tick();
  EXPECT_EQ(lists.ActionDuration(PadAction::Next), 2);
  EXPECT_TRUE(overview.AnyKeyJustPressed());
}

}  // namespace
}  // namespace halvorn::ui
