#pragma once

#include <optional>

#include "platform/pad_reader.h"

namespace halvorn::platform {

// The state of the first connected gamepad the window system knows a mapping for; none when
// no such pad is connected. Pads come and go at any time.
std::optional<PadState> ReadGlfwPad();

}  // namespace halvorn::platform
