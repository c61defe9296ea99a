/*
 * Recolours a copy of the space glyph: with both palette entries alike, ink and ground come out in
 * the cursor colour.
 */
#include "ui/widgets/cursor_block.h"

#include <memory>

#include "data/palette.h"

namespace halvorn::ui {

platform::Image CursorBlock(const data::Font& font) {
  PalettedImage block = font.Glyph(' ');
  const Color cursor = data::PaletteColor(data::kColorOptionsCursor);
  block.SetPalette(std::make_shared<Palette>(Palette{cursor, cursor}));
  return platform::Image(block);
}

}  // namespace halvorn::ui
