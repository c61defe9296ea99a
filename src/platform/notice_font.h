#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace halvorn::platform {

// The window's own small font, for what it says over the game and when the game stopped: the
// game's fonts are on its disk, which may be the very thing that failed. Each glyph is 5 × 7
// pixels in a cell of 6 × 8, the column and the row left over being the space between
// characters and between lines.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kCellWidth = 6;
inline constexpr int kCellHeight = 8;

// A glyph's rows from the top; in each, the bit 1 << 4 is the leftmost pixel, 1 << 0 the
// rightmost.
using Glyph = std::array<uint8_t, kGlyphHeight>;

// Every character the font has a glyph of; lower case letters are drawn as upper case ones.
inline constexpr std::string_view kNoticeCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;'\"()-/_!?%+=<>#";

// The glyph of a character; any character the font lacks is an empty box.
Glyph NoticeGlyph(char c);

}  // namespace halvorn::platform
