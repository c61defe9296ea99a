/*
 * Lays out the screen shown when the game stops: title at the top, footer at the bottom, wrapped
 * reason between them.
 */
#include "platform/stop_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/notice_font.h"
#include "platform/notice_text.h"
#include "platform/text_wrap.h"

namespace halvorn::platform {

namespace {

constexpr Size kLeast{320, 200};
constexpr int kMargin = 8;
constexpr int kTitleScale = 2;
constexpr std::string_view kTitle = "THE GAME STOPPED";
constexpr std::string_view kHowToGoOn = "PRESS A KEY TO CLOSE";
constexpr Color kDimInk{150, 150, 160, 255};

}  // namespace

Size StopScreenSize(Size framebuffer) {
  // A 1280 × 720 framebuffer gives min(4, 3) = 3, hence 426 × 240; a smaller one than kLeast keeps
  // its own size.
  const int scale =
      std::max(1, std::min(framebuffer.width / kLeast.width, framebuffer.height / kLeast.height));
  return {framebuffer.width / scale, framebuffer.height / scale};
}

Image StopScreen(Size size, std::string_view reason) {
  Image screen(size.width, size.height);
  screen.Fill(kNoticeBand);
  DrawText(screen, kMargin, kMargin, kTitle, kNoticeInk, kTitleScale);
  const int footer = size.height - kMargin - kGlyphHeight;
  DrawText(screen, kMargin, footer, kHowToGoOn, kDimInk);
  // The last cell needs no gap, so one pixel is added back: width 320 gives 305 / 6 = 50 columns.
  const int columns = (size.width - 2 * kMargin + kCellWidth - kGlyphWidth) / kCellWidth;
  int y = kMargin + (kCellHeight + 2) * kTitleScale;
  for (const std::string& line : WrapText(reason, columns)) {
    // Keeps a cell's height free above the footer. At height 200 the footer is at 185, so lines
    // start from 28 to 168, fifteen in all.
    if (y + kCellHeight > footer - kCellHeight) break;
    DrawText(screen, kMargin, y, line, kNoticeInk);
    y += kCellHeight + 2;
  }
  return screen;
}

}  // namespace halvorn::platform
