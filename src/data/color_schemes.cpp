/*
 * Turns a scenario's colour indices into background and foreground pairs on demand. A request
 * picks the day or night lists, fills the scheme's slot from the matching palette if it is still
 * empty, and returns a reference into the ColorSchemes object, which must therefore outlive the
 * reference.
 */
#include "data/color_schemes.h"

#include "base/fatal.h"

namespace halvorn::data {
namespace {

constexpr size_t kBackgroundEntry = 2;
// The palette entry that gives the foreground of each colour scheme.
constexpr std::array<size_t, 4> kForegroundEntry = {3, 6, 0, 4};

}  // namespace

ColorSchemes::ColorSchemes(std::span<const uint8_t, 8> daytime, std::span<const uint8_t, 8> night)
    : daytimePalette(daytime), nightPalette(night) {}

std::span<const uint8_t, 8> ColorSchemes::palette(bool isNight) const {
  return isNight ? nightPalette : daytimePalette;
}

const Palette& ColorSchemes::GetBackgroundForegroundColors(int colorScheme, bool isNight) {
  if (colorScheme < 0 || colorScheme > 3) Fatalf("colour scheme {} outside 0 to 3", colorScheme);
  const auto scheme = static_cast<size_t>(colorScheme);
  Palette& colors = (isNight ? nightColorSchemes : daytimeColorSchemes)[scheme];
  // An empty list marks a slot not built yet. Scheme 1 by night, for example, gets the colours of
  // entries 2 and 6 of the night palette.
  if (colors.empty()) {
    const auto p = palette(isNight);
    colors = {PaletteColor(p[kBackgroundEntry]), PaletteColor(p[kForegroundEntry[scheme]])};
  }
  return colors;
}

Color ColorSchemes::GetMapBackgroundColor(bool isNight) const {
  return PaletteColor(palette(isNight)[kBackgroundEntry]);
}

ColorSchemes NewColorSchemes(std::span<const uint8_t, 8> daytimePalette,
                             std::span<const uint8_t, 8> nightPalette) {
  return ColorSchemes(daytimePalette, nightPalette);
}

}  // namespace halvorn::data
