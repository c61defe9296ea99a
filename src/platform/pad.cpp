/*
 * Gives each pad control its display name from a constant table indexed by the control's value.
 */
#include "platform/pad.h"

#include <array>

namespace halvorn::platform {

namespace {

// Must follow the order of PadControl, since position alone ties a name to its control.
constexpr std::array<std::string_view, kPadControlCount> kPadNames = {
    "A",
    "B",
    "X",
    "Y",
    "LB",
    "RB",
    "Back",
    "Start",
    "Guide",
    "L3",
    "R3",
    "Up",
    "Right",
    "Down",
    "Left",
    "LT",
    "RT",
    "right stick up",
    "right stick right",
    "right stick down",
    "right stick left",
};

}  // namespace

std::string_view PadControlName(PadControl control) {
  return kPadNames[static_cast<size_t>(control)];
}

}  // namespace halvorn::platform
