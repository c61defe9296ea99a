#pragma once

#include <cstdint>
#include <string_view>

namespace halvorn::platform {

// The controls of a gamepad as the framework reports them. The d-pad and the left stick are
// one set of directions (either one holds a direction down); the triggers and the right
// stick's directions are buttons too, held past their dead zone.
enum class PadControl : uint8_t {
  // clang-format off
  A, B, X, Y, LeftBumper, RightBumper, Back, Start, Guide, LeftThumb, RightThumb,
  Up, Right, Down, Left,
  LeftTrigger, RightTrigger,
  RightStickUp, RightStickRight, RightStickDown, RightStickLeft,
  // clang-format on
};

inline constexpr int kPadControlCount = static_cast<int>(PadControl::RightStickLeft) + 1;

// The control's name as a player reads it on the pad: "A", "LB", "Start", "Up", "LT", ...
std::string_view PadControlName(PadControl control);

// A control of the pad goes down or up.
struct PadEvent {
  PadControl control;
  bool down;

  bool operator==(const PadEvent&) const = default;
};

}  // namespace halvorn::platform
