/*
 * Checks how events given to Input::Apply become the state that can be read after Input::Tick:
 * hold durations, presses and releases, cursor, wheel, touches, the pad being in use, and quiet.
 * The tests apply the events reported since the last tick, tick once and then query. When a key or
 * the mouse button changes more than once between two ticks, the later changes carry over to the
 * following ticks, so several tests go on ticking without new events. The mapping from GLFW keys
 * and the key names are checked here too.
 */
#include "platform/input.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "platform/glfw_keys.h"

namespace halvorn::platform {
namespace {

// What the game sees of one key over the ticks: the hold duration, or -1 for a release.
std::vector<int> KeyTrace(const std::vector<std::vector<bool>>& reportsPerTick) {
  Input input;
  std::vector<int> seen;
  for (const auto& reports : reportsPerTick) {
    for (bool down : reports) input.Apply(KeyEvent{Key::Q, down});
    input.Tick();
    // The release is asked about first, so its tick shows as -1 and a 0 is left to mean that the
    // key is idle.
    seen.push_back(input.IsKeyJustReleased(Key::Q) ? -1 : input.KeyDuration(Key::Q));
  }
  return seen;
}

TEST(Input, KeysCountTheirHoldAndReportEachChangeInItsOwnTick) {
  struct Case {
    const char* name;
    std::vector<std::vector<bool>> reports;
    std::vector<int> seen;
  };
  // Each inner list holds the reports made before one tick, and a tick shows at most one change of
  // the key. Two taps before the first tick are four changes and take four ticks: 1, -1, 1, -1,
  // then 0. A report that repeats the current state is no change, so the hold keeps counting and
  // nothing is carried over.
  const Case cases[] = {
      {"held then let go", {{true}, {}, {}, {false}, {}}, {1, 2, 3, -1, 0}},
      {"tap between two ticks", {{true, false}, {}, {}}, {1, -1, 0}},
      {"repeated reports of the same state",
       {{true, true}, {true}, {false, false}, {}},
       {1, 2, -1, 0}},
      {"let go and pressed again between ticks",
       {{true}, {}, {false, true}, {}, {}},
       {1, 2, -1, 1, 2}},
      {"two taps between ticks", {{true, false, true, false}, {}, {}, {}, {}}, {1, -1, 1, -1, 0}},
      {"release without a press", {{false}, {}}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyTrace(c.reports), c.seen) << c.name;
}

// The window's keys, each class by an example: every key a keyboard reports has a name.
TEST(KeyFromGlfw, MapsEveryClassOfKey) {
  const std::pair<int, Key> cases[] = {
      {GLFW_KEY_Q, Key::Q},
      {GLFW_KEY_7, Key::Digit7},
      {GLFW_KEY_F11, Key::F11},
      {GLFW_KEY_KP_ENTER, Key::Enter},
      {GLFW_KEY_KP_0, Key::Numpad0},
      {GLFW_KEY_KP_9, Key::Numpad9},
      {GLFW_KEY_KP_MULTIPLY, Key::NumpadMultiply},
      {GLFW_KEY_SEMICOLON, Key::Semicolon},
      {GLFW_KEY_APOSTROPHE, Key::Quote},
      {GLFW_KEY_BACKSLASH, Key::Backslash},
      {GLFW_KEY_GRAVE_ACCENT, Key::Backquote},
      {GLFW_KEY_EQUAL, Key::Equal},
      {GLFW_KEY_INSERT, Key::Insert},
      {GLFW_KEY_PAGE_UP, Key::PageUp},
      {GLFW_KEY_CAPS_LOCK, Key::CapsLock},
      {GLFW_KEY_RIGHT_SUPER, Key::MetaRight},
  };
  for (const auto& [glfwKey, key] : cases) EXPECT_EQ(KeyFromGlfw(glfwKey), key) << glfwKey;
  // A key without a counterpart gives an empty optional, so callers must check before using the
  // result.
  EXPECT_EQ(KeyFromGlfw(GLFW_KEY_WORLD_1), std::nullopt);
  std::set<std::string_view> names;
  // The cast relies on the Key values running from 0 to kKeyCount - 1 without gaps. The set drops
  // duplicates, so its size equals the count only if the names all differ. One empty name would
  // still pass as distinct, which is why it is checked separately.
  for (int key = 0; key < kKeyCount; ++key) names.insert(KeyName(static_cast<Key>(key)));
  EXPECT_EQ(names.size(), static_cast<size_t>(kKeyCount));
  EXPECT_FALSE(names.contains(""));
}

TEST(Input, KeysAreIndependentAndNamed) {
  Input input;
  input.Apply(KeyEvent{Key::ShiftLeft, true});
  input.Tick();
  input.Apply(KeyEvent{Key::Slash, true});
  input.Tick();
  // Shift went down before the first tick and is in its second tick of hold, while Slash is only
  // in its first.
  EXPECT_EQ(input.KeyDuration(Key::ShiftLeft), 2);
  EXPECT_TRUE(input.IsKeyJustPressed(Key::Slash));
  EXPECT_EQ(input.KeyDuration(Key::A), 0);
  EXPECT_EQ(KeyName(Key::A), "A");
  EXPECT_EQ(KeyName(Key::Digit7), "Digit7");
  EXPECT_EQ(KeyName(Key::ArrowDown), "ArrowDown");
  EXPECT_EQ(KeyName(Key::F12), "F12");
}

// Each press keeps the modifiers that were down when it was reported, whatever the ticks show.
TEST(Input, APressKeepsTheModifiersDownWhenItWasReported) {
  // The three changes of Q need three ticks, although everything is reported before the first one.
  // By then Control is already reported up and Shift down, so reading the modifiers at the tick
  // would give the first press the wrong ones. The left Control and the right Shift each count as
  // their general modifier.
  Input input;
  input.Apply(KeyEvent{Key::ControlLeft, true});
  input.Apply(KeyEvent{Key::Q, true});
  input.Apply(KeyEvent{Key::ControlLeft, false});
  input.Apply(KeyEvent{Key::Q, false});
  input.Apply(KeyEvent{Key::ShiftRight, true});
  input.Apply(KeyEvent{Key::Q, true});
  input.Tick();  // the first press of Q
  EXPECT_TRUE(input.WasPressedWith(Key::Q, Modifier::Control));
  EXPECT_FALSE(input.WasPressedWith(Key::Q, Modifier::Shift));
  input.Tick();  // its release
  EXPECT_FALSE(input.WasPressedWith(Key::Q, Modifier::Control));
  input.Tick();  // the second press, with Shift and without Control
  EXPECT_EQ(input.KeyDuration(Key::Q), 1);
  EXPECT_TRUE(input.WasPressedWith(Key::Q, Modifier::Shift));
  EXPECT_FALSE(input.WasPressedWith(Key::Q, Modifier::Control));
  input.Apply(KeyEvent{Key::ControlRight, true});
  input.Tick();  // a modifier going down on a held key does not change its press
  EXPECT_FALSE(input.WasPressedWith(Key::Q, Modifier::Control));
}

TEST(Input, MouseButtonAndCursor) {
  Input input;
  input.Apply(CursorEvent{{10, 20}});
  input.Apply(MouseButtonEvent{true});
  // The press and release fall before the same tick: the first tick shows the press with duration
  // 1, and the release waits for the second.
  input.Apply(MouseButtonEvent{false});
  input.Tick();
  EXPECT_EQ(input.MouseButtonDuration(), 1);
  EXPECT_EQ(input.Cursor(), (Point{10, 20}));
  input.Tick();
  EXPECT_TRUE(input.IsMouseButtonJustReleased());
  EXPECT_EQ(input.MouseButtonDuration(), 0);
}

TEST(Input, TheWheelsNotchesAddUpOverATick) {
  Input input;
  input.Apply(WheelEvent{0, 1});
  input.Apply(WheelEvent{-1, 2});
  input.Tick();
  // The horizontal notches add up to 0 - 1 = -1 and the vertical ones to 1 + 2 = 3; the next tick
  // starts again from zero.
  EXPECT_EQ(input.Wheel(), (Point{-1, 3}));
  input.Tick();
  EXPECT_EQ(input.Wheel(), (Point{}));
}

// Which device spoke last, tick by tick: the pad's words stay until a key, a click, a tap or
// the wheel comes after a pad press; a release or a move of the pointer changes nothing.
TEST(Input, ThePadIsInUseFromItsPressUntilAnotherDevicesPress) {
  // Within one tick the last press decides. Tick 4 has a pad press followed by a click and gives
  // false; tick 5 has two releases and then a pad press and gives true.
  const std::vector<std::pair<std::vector<InputEvent>, bool>> ticks = {
      {{KeyEvent{Key::Q, true}}, false},
      {{PadEvent{PadControl::A, true}}, true},
      {{PadEvent{PadControl::A, false}, KeyEvent{Key::Q, false}, CursorEvent{{1, 2}}}, true},
      {{KeyEvent{Key::Q, true}}, false},
      {{PadEvent{PadControl::B, true}, MouseButtonEvent{true}}, false},
      {{MouseButtonEvent{false}, PadEvent{PadControl::B, false}, PadEvent{PadControl::X, true}},
       true},
      {{TouchEvent{3, {5, 5}, true}}, false},
      {{PadEvent{PadControl::Up, true}}, true},
      {{WheelEvent{0, 1}}, false},
  };
  // One Input runs through all the rows, so their order matters: tick 2 is true only because of
  // the pad press in tick 1.
  Input input;
  for (size_t i = 0; i < ticks.size(); ++i) {
    for (const InputEvent& event : ticks[i].first) input.Apply(event);
    input.Tick();
    EXPECT_EQ(input.PadInUse(), ticks[i].second) << "tick " << i;
  }
}

TEST(Input, ATickKeepsTheEventsThatMadeIt) {
  Input input;
  input.Apply(CursorEvent{{10, 20}});
  input.Apply(KeyEvent{Key::Q, true});
  input.Tick();
  // The events are kept in the order they were applied. The size is asserted because the lines
  // below index into the list.
  ASSERT_EQ(input.TickEvents().size(), 2u);
  EXPECT_EQ(std::get<CursorEvent>(input.TickEvents()[0]).position, (Point{10, 20}));
  EXPECT_EQ(std::get<KeyEvent>(input.TickEvents()[1]).key, Key::Q);
  // The list belongs to one tick only: a tick without events leaves it empty.
  input.Tick();
  EXPECT_TRUE(input.TickEvents().empty());
  input.Apply(MouseButtonEvent{true});
  input.Tick();
  ASSERT_EQ(input.TickEvents().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<MouseButtonEvent>(input.TickEvents()[0]));
}

TEST(Input, TouchesBeginLastAndEnd) {
  Input input;
  input.Apply(TouchEvent{7, {5, 6}, true});
  input.Apply(TouchEvent{3, {1, 2}, true});
  input.Apply(TouchEvent{3, {0, 0}, false});  // a tap: still seen for one tick
  input.Tick();
  // The ids come in ascending order, not in order of arrival: touch 7 began first but is listed
  // after 3.
  EXPECT_EQ(
      std::vector<int>(input.JustPressedTouchIDs().begin(), input.JustPressedTouchIDs().end()),
      (std::vector<int>{3, 7}));
  // The position is the one from the touch's last report while down; the one sent with its end is
  // ignored.
  EXPECT_EQ(input.TouchPosition(3), (Point{1, 2}));

  // A further down report for a touch already known moves it: it is not a new press, and its
  // duration goes on to 2.
  input.Apply(TouchEvent{7, {8, 9}, true});
  input.Tick();
  EXPECT_TRUE(input.JustPressedTouchIDs().empty());
  EXPECT_EQ(std::vector<int>(input.TouchIDs().begin(), input.TouchIDs().end()),
            (std::vector<int>{7}));
  EXPECT_EQ(input.TouchDuration(7), 2);
  EXPECT_EQ(input.TouchPosition(7), (Point{8, 9}));
  EXPECT_EQ(input.TouchDuration(3), 0);

  input.Apply(TouchEvent{7, {}, false});
  // Ending an unknown id must neither fail nor leave a touch behind.
  input.Apply(TouchEvent{99, {}, false});  // the end of a touch never seen
  input.Tick();
  EXPECT_TRUE(input.TouchIDs().empty());
}

TEST(Input, QuietOnlyWithNothingHappeningHeldOrWaiting) {
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> ticks;  // the events before each tick
    std::vector<bool> quiet;                     // Quiet() after each tick
  };
  // A tick is quiet only if it shows no change and nothing is held. A key tapped before tick 0
  // shows its press there and its carried-over release in tick 1, so tick 2 is the first quiet
  // one. A cursor move disturbs only its own tick.
  const Case cases[] = {
      {"nothing", {{}, {}}, {true, true}},
      {"a key tapped in one tick",
       {{KeyEvent{Key::Q, true}, KeyEvent{Key::Q, false}}, {}, {}},
       {false, false, true}},
      {"a key held",
       {{KeyEvent{Key::Q, true}}, {}, {}, {KeyEvent{Key::Q, false}}, {}},
       {false, false, false, false, true}},
      {"the cursor moved", {{CursorEvent{{3, 4}}}, {}}, {false, true}},
      {"the button held",
       {{MouseButtonEvent{true}}, {}, {MouseButtonEvent{false}}, {}},
       {false, false, false, true}},
      {"a touch held",
       {{TouchEvent{1, {5, 5}, true}}, {}, {TouchEvent{1, {5, 5}, false}}, {}},
       {false, false, false, true}},
      {"a pad's control held",
       {{PadEvent{PadControl::Down, true}}, {}, {PadEvent{PadControl::Down, false}}, {}},
       {false, false, false, true}},
  };
  for (const Case& c : cases) {
    // Each case gets a new Input, so nothing held in one can spoil the quiet of the next.
    Input input;
    for (size_t tick = 0; tick < c.ticks.size(); ++tick) {
      for (const InputEvent& event : c.ticks[tick]) input.Apply(event);
      input.Tick();
      EXPECT_EQ(input.Quiet(), c.quiet[tick]) << c.name << ", tick " << tick;
    }
  }
}

}  // namespace
}  // namespace halvorn::platform
