#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/pad.h"

namespace halvorn::platform {

// What a gamepad reports at one moment, in the window system's gamepad layout.
struct PadState {
  // Buttons: A, B, X, Y, LB, RB, Back, Start, Guide, L3, R3, d-pad up, right, down, left.
  static constexpr int kButtonCount = 15;
  // Axes: left stick x and y, right stick x and y (each -1 … 1, y growing downwards), left
  // and right trigger (-1 released … 1 pressed fully).
  static constexpr int kAxisCount = 6;

  std::array<bool, kButtonCount> buttons{};
  std::array<float, kAxisCount> axes{};
};

// Turns the states of a pad, read once per frame, into the input's pad events: each control
// that went down or up since the last reading. An axis holds its control down from past half
// its travel until it falls back below 0.3, so a stick resting near the edge of its dead zone
// does not flicker. A pad that is gone lets every control go up.
class PadReader {
 public:
  // swapAB: the pad's A and B buttons are read the other way round, for pads that put them so.
  explicit PadReader(bool swapAB = false) : swapAB_(swapAB) {}

  // The changes from the last reading to this one (none: no pad), in the controls' order.
  std::vector<InputEvent> Read(const std::optional<PadState>& state);

 private:
  void set(PadControl control, bool down, std::vector<InputEvent>& events);
  // Down as the axis position v (0 … 1 towards the control) and the control's last state say.
  bool axisHolds(PadControl control, float v) const;

  bool swapAB_;
  std::array<bool, kPadControlCount> down_{};
};

}  // namespace halvorn::platform
