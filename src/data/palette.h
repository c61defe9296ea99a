#pragma once

#include <array>

#include "base/color.h"

namespace halvorn::data {

// Every colour shown is an index into this table: 0 … 255 are the Atari colour values (hue in
// the high four bits, luminance in the low four), all opaque; 256 is fully transparent.
inline constexpr int kRGBPaletteSize = 257;
extern const std::array<Color, kRGBPaletteSize> RGBPalette;

// Colour indices with a fixed role on the screens.
inline constexpr int kColorBlack = 0;
inline constexpr int kColorOverviewBackground = 8;
inline constexpr int kColorOverviewLand = 14;
inline constexpr int kColorLightGrey = 15;
inline constexpr int kColorOptionsCursor = 132;
inline constexpr int kColorOverviewWater = 134;
inline constexpr int kColorTransparent = 256;

// The entry of RGBPalette at index. An index outside 0 … 256 is a fault of the program itself
// and stops it with a message.
const Color& PaletteColor(int index);

}  // namespace halvorn::data
