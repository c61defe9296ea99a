#include "platform/window_overlay.h"

#include "platform/notice_text.h"

namespace halvorn::platform {

namespace {

// The notices keep a pixel from the frame's edge and from each other.
constexpr int kGap = 1;

}  // namespace

Image ComposeOverlay(const Image& frame, const Overlay& overlay) {
  Image shown = frame.Copy();
  int y = kGap;
  for (const std::string& notice : {overlay.appNotice, overlay.windowNotice}) {
    if (notice.empty()) continue;
    DrawNotice(shown, shown.Width() - kGap - NoticeWidth(notice), y, notice);
    y += NoticeHeight() + kGap;
  }
  return shown;
}

}  // namespace halvorn::platform
