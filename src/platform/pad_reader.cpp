/*
 * Compares each reading of a pad with the remembered state of its controls and returns an event
 * for each difference. Read works out whether a control is down from buttons, axes or both, and
 * set records the change. axisHolds consults the state before set updates it, so its threshold
 * depends on the previous reading.
 */
#include "platform/pad_reader.h"

namespace halvorn::platform {

namespace {

constexpr float kPressAt = 0.5f;
constexpr float kReleaseBelow = 0.3f;

enum Axis { kLeftX, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger };

}  // namespace

std::vector<InputEvent> PadReader::Read(const std::optional<PadState>& state) {
  std::vector<InputEvent> events;
  if (!state) {
    // Only controls that were down yield an event here, so a second reading without a pad returns
    // nothing.
    for (int i = 0; i < kPadControlCount; ++i) set(static_cast<PadControl>(i), false, events);
    return events;
  }
  const auto button = [&](int index) { return state->buttons[static_cast<size_t>(index)]; };
  const auto axis = [&](Axis index) { return state->axes[index]; };
  // The window system's buttons come in the order of the controls up to the thumbs.
  for (int i = 0; i <= static_cast<int>(PadControl::RightThumb); ++i) {
    // A and B are controls 0 and 1, so 1 - i exchanges them.
    const bool swapped = swapAB_ && i <= static_cast<int>(PadControl::B);
    set(static_cast<PadControl>(i), button(swapped ? 1 - i : i), events);
  }
  const auto direction = [&](PadControl control, int dpad, float stick) {
    set(control, button(dpad) || axisHolds(control, stick), events);
  };
  // The stick's y grows downwards, so it is negated to be positive towards Up.
  direction(PadControl::Up, 11, -axis(kLeftY));
  direction(PadControl::Right, 12, axis(kLeftX));
  direction(PadControl::Down, 13, axis(kLeftY));
  direction(PadControl::Left, 14, -axis(kLeftX));
  const auto held = [&](PadControl control, float v) {
    set(control, axisHolds(control, v), events);
  };
  // Maps -1 … 1 to 0 … 1, so a released trigger reads 0 and not a negative travel.
  held(PadControl::LeftTrigger, (axis(kLeftTrigger) + 1) / 2);
  held(PadControl::RightTrigger, (axis(kRightTrigger) + 1) / 2);
  held(PadControl::RightStickUp, -axis(kRightY));
  held(PadControl::RightStickRight, axis(kRightX));
  held(PadControl::RightStickDown, axis(kRightY));
  held(PadControl::RightStickLeft, -axis(kRightX));
  return events;
}

bool PadReader::axisHolds(PadControl control, float v) const {
  // At 0.4 a control already down stays down, and one that is up stays up.
  return down_[static_cast<size_t>(control)] ? v >= kReleaseBelow : v > kPressAt;
}

void PadReader::set(PadControl control, bool down, std::vector<InputEvent>& events) {
  bool& was = down_[static_cast<size_t>(control)];
  if (was == down) return;
  was = down;
  events.push_back(PadEvent{control, down});
}

}  // namespace halvorn::platform
