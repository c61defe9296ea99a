#pragma once

#include <string>

#include "platform/image.h"

namespace halvorn::platform {

// What the window shows over the app's frame, in its top right corner: the app's word on its
// state (App::Notice) and, under it, the window's own notice (a screenshot saved).
struct Overlay {
  std::string appNotice;
  std::string windowNotice;

  bool Empty() const { return appNotice.empty() && windowNotice.empty(); }
  bool operator==(const Overlay&) const = default;
};

// The frame as the window shows it: a copy of the app's frame with the overlay's notices on it.
// The app's frame is left as it is, so a screenshot, a recorded frame or anything else drawn
// from it never holds them.
Image ComposeOverlay(const Image& frame, const Overlay& overlay);

}  // namespace halvorn::platform
