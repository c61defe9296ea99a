/*
 * Computes the whole-number scale and the centring offsets of a screen within a window.
 */
#include "platform/screen_fit.h"

#include <algorithm>

namespace halvorn::platform {

ScreenPlacement FitScreen(Size screen, Size window) {
  int scale = 1;
  if (screen.width > 0 && screen.height > 0) {
    // For 320 × 200 in 1000 × 700 the scale is min(3, 3) = 3, with offsets 20 and 50; a window
    // smaller than the screen keeps scale 1 and gets negative offsets.
    scale = std::max(1, std::min(window.width / screen.width, window.height / screen.height));
  }
  return {(window.width - screen.width * scale) / 2, (window.height - screen.height * scale) / 2,
          scale};
}

}  // namespace halvorn::platform
