/*
 * Measures and draws single lines of text in the built-in font, and draws notices by filling a
 * band first and writing the text over it.
 */
#include "platform/notice_text.h"

#include "platform/notice_font.h"

namespace halvorn::platform {

int TextWidth(std::string_view text, int scale) {
  if (text.empty()) return 0;
  // Three characters at scale 2 take (3 * 6 - 1) * 2 = 34 pixels; without the early return, empty
  // text would come out negative.
  return (static_cast<int>(text.size()) * kCellWidth - (kCellWidth - kGlyphWidth)) * scale;
}

void DrawText(Image& image, int x, int y, std::string_view text, Color ink, int scale) {
  for (char c : text) {
    const Glyph glyph = NoticeGlyph(c);
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        // Column 0 tests bit 4, the leftmost pixel; clear bits keep the background.
        if ((glyph[row] >> (kGlyphWidth - 1 - column) & 1) == 0) continue;
        image.SubImage(x + column * scale, y + row * scale, scale, scale).Fill(ink);
      }
    }
    x += kCellWidth * scale;
  }
}

int NoticeWidth(std::string_view text) {
  return TextWidth(text) + 2 * kNoticeMargin;
}

int NoticeHeight() {
  return kGlyphHeight + 2 * kNoticeMargin;
}

void DrawNotice(Image& image, int x, int y, std::string_view text) {
  image.SubImage(x, y, NoticeWidth(text), NoticeHeight()).Fill(kNoticeBand);
  DrawText(image, x + kNoticeMargin, y + kNoticeMargin, text, kNoticeInk);
}

}  // namespace halvorn::platform
