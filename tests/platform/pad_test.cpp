/*
 * Feeds PadReader a row of pad snapshots and compares the press and release events it gives back,
 * either directly or after Input has turned them into durations. The snapshots are built from a
 * pad at rest with one axis or button changed. A reader remembers the last state between reads, so
 * the order of snapshots matters and independent cases take a fresh reader.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/pad_reader.h"

namespace halvorn::platform {
namespace {

enum Axis { kLeftX, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger };

// A pad at rest: nothing pressed, sticks centred, triggers released.
PadState Rest() {
  PadState state;
  // A trigger runs from -1 to 1, so an axis left at 0 would stand for a half-pulled trigger rather
  // than a released one.
  state.axes[kLeftTrigger] = state.axes[kRightTrigger] = -1;
  return state;
}

PadState WithAxis(Axis axis, float value) {
  PadState state = Rest();
  state.axes[axis] = value;
  return state;
}

PadState WithButton(int button) {
  PadState state = Rest();
  state.buttons[static_cast<size_t>(button)] = true;
  return state;
}

// Reads the pad once per tick and tells, after each tick, how long the control has been held.
std::vector<int> Durations(PadReader& reader, const std::vector<std::optional<PadState>>& states,
                           PadControl control) {
  Input input;
  std::vector<int> durations;
  for (const auto& state : states) {
    // The events of one snapshot are applied before the tick that counts them. A tick without
    // events still lengthens a hold, which is how an unchanged snapshot adds one to the duration.
    for (const InputEvent& event : reader.Read(state)) input.Apply(event);
    input.Tick();
    durations.push_back(input.PadDuration(control));
  }
  return durations;
}

TEST(PadReader, SticksAndTriggersHoldPastTheirDeadZoneUntilTheyFallBack) {
  struct Case {
    const char* name;
    Axis axis;
    std::vector<float> positions;  // one per tick
    PadControl control;
    std::vector<int> durations;
  };
  // The threshold for pressing lies higher than the one for letting go. On the first row 0.4 does
  // not press but 0.6 does; 0.4 and 0.31 then keep the hold, 0.25 ends it, and 0.45 is too little
  // to press again. The trigger follows the same rule over its longer travel: 0.2 is 60% of the
  // way from -1 to 1 and presses, -0.3 is 35% and holds, -0.5 is 25% and releases.
  const Case cases[] = {
      {"left stick down, past half and back through the band",
       kLeftY,
       {0.4f, 0.6f, 0.4f, 0.31f, 0.25f, 0.45f},
       PadControl::Down,
       {0, 1, 2, 3, 0, 0}},
      {"left stick up is the other way", kLeftY, {-0.6f, 0.6f}, PadControl::Up, {1, 0}},
      {"left stick left", kLeftX, {-0.9f, -0.9f}, PadControl::Left, {1, 2}},
      {"right stick right", kRightX, {0.55f, 0.2f}, PadControl::RightStickRight, {1, 0}},
      {"right trigger, pressed from -1 to 1",
       kRightTrigger,
       {-1.0f, -0.2f, 0.2f, -0.3f, -0.5f},
       PadControl::RightTrigger,
       {0, 0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    PadReader reader;
    std::vector<std::optional<PadState>> states;
    for (float v : c.positions) states.emplace_back(WithAxis(c.axis, v));
    EXPECT_EQ(Durations(reader, states, c.control), c.durations) << c.name;
  }
}

TEST(PadReader, TheDPadAndTheLeftStickAreOneSetOfDirections) {
  PadReader reader;
  PadState both = WithButton(13);  // d-pad down
  both.axes[kLeftY] = 1;
  // The button is let go in the third snapshot while the stick is still down. A release sent there
  // would break the count, so the 3 shows that the two sources are joined before changes are
  // looked for.
  const std::vector<std::optional<PadState>> states = {WithButton(13), both, WithAxis(kLeftY, 1),
                                                       Rest()};
  // Held throughout while either holds it: one press, one release.
  EXPECT_EQ(Durations(reader, states, PadControl::Down), (std::vector<int>{1, 2, 3, 0}));
}

TEST(PadReader, ButtonsInTheirOrderAndAAndBSwappedOnRequest) {
  const std::pair<int, PadControl> buttons[] = {
      {0, PadControl::A},     {1, PadControl::B},         {6, PadControl::Back},
      {7, PadControl::Start}, {9, PadControl::LeftThumb}, {10, PadControl::RightThumb},
      {11, PadControl::Up},   {14, PadControl::Left},
  };
  for (const auto& [button, control] : buttons) {
    // A reader shared between the rows would also report the release of the previous row's button.
    PadReader reader;
    EXPECT_EQ(reader.Read(WithButton(button)), (std::vector<InputEvent>{PadEvent{control, true}}))
        << button;
  }
  PadReader swapped(true);
  EXPECT_EQ(swapped.Read(WithButton(0)), (std::vector<InputEvent>{PadEvent{PadControl::B, true}}));
  // Button 0 goes up in the same read as button 1 goes down. The vectors are compared in order, so
  // A's press has to come before B's release.
  EXPECT_EQ(swapped.Read(WithButton(1)), (std::vector<InputEvent>{PadEvent{PadControl::A, true},
                                                                  PadEvent{PadControl::B, false}}));
}

TEST(PadReader, APadThatGoesLetsEveryControlUpAndOneThatComesBackIsReadAgain) {
  PadReader reader;
  PadState held = WithButton(0);
  held.axes[kRightTrigger] = 1;
  EXPECT_EQ(reader.Read(held).size(), 2u);
  EXPECT_EQ(reader.Read(held), std::vector<InputEvent>{});  // nothing changed
  EXPECT_EQ(reader.Read(std::nullopt),
            (std::vector<InputEvent>{PadEvent{PadControl::A, false},
                                     PadEvent{PadControl::RightTrigger, false}}));
  // The controls were already let go by the first read without a pad, so a second one has nothing
  // to report.
  EXPECT_EQ(reader.Read(std::nullopt), std::vector<InputEvent>{});
  EXPECT_EQ(reader.Read(WithButton(0)), (std::vector<InputEvent>{PadEvent{PadControl::A, true}}));
}

TEST(PadReader, APressBetweenTwoTicksIsNotLost) {
  PadReader reader;
  Input input;
  // Both snapshots are read before the first tick, so Input holds a press and its release at once.
  // It shows the press in one tick and keeps the release for the next.
  for (const auto& state : {WithButton(2), Rest()}) {
    for (const InputEvent& event : reader.Read(state)) input.Apply(event);
  }
  input.Tick();
  EXPECT_TRUE(input.IsPadJustPressed(PadControl::X));
  input.Tick();
  EXPECT_TRUE(input.IsPadJustReleased(PadControl::X));
  EXPECT_EQ(input.PadDuration(PadControl::X), 0);
}

TEST(PadControlName, EveryControlHasItsOwnName) {
  std::set<std::string_view> names;
  // The cast needs the controls to be numbered from 0 without gaps. Two controls sharing a name
  // would leave the set smaller than the count.
  for (int i = 0; i < kPadControlCount; ++i)
    names.insert(PadControlName(static_cast<PadControl>(i)));
  EXPECT_EQ(names.size(), static_cast<size_t>(kPadControlCount));
  // One empty name would still count as distinct, so the size alone does not rule it out.
  EXPECT_FALSE(names.contains(""));
  EXPECT_EQ(PadControlName(PadControl::LeftBumper), "LB");
}

}  // namespace
}  // namespace halvorn::platform
