#pragma once

#include "data/font.h"
#include "platform/image.h"

namespace halvorn::ui {

// The cursor of the intro screens' rows: the font's blank glyph (or its fallback) with both
// colours of a two-entry palette set to the cursor colour, a solid block of the glyph's size.
platform::Image CursorBlock(const data::Font& font);

}  // namespace halvorn::ui
