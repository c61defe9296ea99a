#pragma once

#include <string_view>

#include "base/color.h"
#include "platform/image.h"

namespace halvorn::platform {

// The colours of everything the window writes in its own font: light on dark, which reads over
// any picture.
inline constexpr Color kNoticeInk{240, 240, 232, 255};
inline constexpr Color kNoticeBand{20, 20, 28, 255};

// The band's margin around a notice's text, in pixels.
inline constexpr int kNoticeMargin = 2;

// The pixels a line of text takes in the window's font at the scale: its cells, less the space
// after the last one.
int TextWidth(std::string_view text, int scale = 1);

// Writes a line of text in the window's font, the top-left corner of its first cell at (x, y),
// each font pixel a scale × scale block of `ink`; the pixels between are left as they are, and
// so is everything outside the image.
void DrawText(Image& image, int x, int y, std::string_view text, Color ink, int scale = 1);

// The size of a notice's band: the text with the margin all round.
int NoticeWidth(std::string_view text);
int NoticeHeight();

// A notice: the line of text in kNoticeInk on a band of kNoticeBand whose top-left corner is at
// (x, y).
void DrawNotice(Image& image, int x, int y, std::string_view text);

}  // namespace halvorn::platform
