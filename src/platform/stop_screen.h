#pragma once

#include <string_view>

#include "platform/app.h"
#include "platform/image.h"

namespace halvorn::platform {

// The size of the screen that tells why the game stopped, for a framebuffer of the given size:
// the framebuffer at the largest whole scale that leaves at least 320 × 200 pixels, so that the
// text is as large as a game's would be.
Size StopScreenSize(Size framebuffer);

// The screen that tells why the game stopped: a title, the reason wrapped to the width, and how
// to go on, in the window's own font, light on dark. A reason longer than the screen is cut.
Image StopScreen(Size size, std::string_view reason);

}  // namespace halvorn::platform
