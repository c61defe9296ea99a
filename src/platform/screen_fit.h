#pragma once

#include "platform/app.h"

namespace halvorn::platform {

// Where the logical screen appears in a window's framebuffer.
struct ScreenPlacement {
  int x = 0;
  int y = 0;
  int scale = 1;

  bool operator==(const ScreenPlacement&) const = default;
};

// The largest whole scale at which `screen` fits into `window` (at least 1), centred; the rest
// of the window is border.
ScreenPlacement FitScreen(Size screen, Size window);

}  // namespace halvorn::platform
