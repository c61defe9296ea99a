#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "base/paletted_image.h"

namespace halvorn::data {

// A character set of the disk: one glyph image per character code, and the glyph drawn for a
// code that has none.
struct Font {
  PalettedImage fallback;
  std::map<uint32_t, PalettedImage> characters;

  // The size of a glyph.
  Dimensions Size() const { return fallback.Size(); }
  // The glyph of code, or fallback when the font has none for it.
  const PalettedImage& Glyph(uint32_t code) const;
};

// The number of bitmaps of a font file that have a character code.
inline constexpr int kFontCodeCount = 123;

// The character code of bitmap index 0 … 122 of a font file, which keeps the Atari's internal
// character order: 0 … 58 are ASCII 32 … 90, 59 … 96 the graphic characters at the private
// codes 1000 … 1037, 97 … 122 the lower-case letters (ASCII 97 … 122).
uint32_t FontCharacterCode(int bitmapIndex);

// A font whose glyph i (at most kFontCodeCount of them) is bitmap i of a font file, with the
// glyph of "?" as its fallback.
Font NewFont(std::span<const PalettedImage> glyphs);

}  // namespace halvorn::data
