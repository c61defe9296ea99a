/*
 * Gives the bitmaps of a font file their character codes and looks glyphs up by code, with one
 * glyph standing in for every code that has none.
 */
#include "data/font.h"

#include <algorithm>

namespace halvorn::data {

namespace {

constexpr uint32_t kFallbackCode = '?';

}  // namespace

const PalettedImage& Font::Glyph(uint32_t code) const {
  auto it = characters.find(code);
  return it == characters.end() ? fallback : it->second;
}

uint32_t FontCharacterCode(int bitmapIndex) {
  if (bitmapIndex < 59) return static_cast<uint32_t>(bitmapIndex + 32);
  if (bitmapIndex < 97) return static_cast<uint32_t>(bitmapIndex + 941);
  return static_cast<uint32_t>(bitmapIndex);
}

Font NewFont(std::span<const PalettedImage> glyphs) {
  Font font;
  const size_t count = std::min(glyphs.size(), static_cast<size_t>(kFontCodeCount));
  for (size_t i = 0; i < count; ++i) {
    font.characters[FontCharacterCode(static_cast<int>(i))] = glyphs[i];
  }
  // This must follow the loop, which stores "?" (code 63) from bitmap 31. With fewer than 32
  // glyphs the lookup finds nothing and fallback stays a default image.
  font.fallback = font.Glyph(kFallbackCode);
  return font;
}

}  // namespace halvorn::data
