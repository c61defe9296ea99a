#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "data/palette.h"

namespace halvorn::data {

// The two-colour lists, background and foreground, with which map tiles and unit sprites are
// drawn, one per colour scheme (the two high bits of a tile byte or a unit's sprite byte), by
// day and by night. They come from the eight colour indices of a scenario's daytime and night
// palettes: entry 2 is the background of every scheme, and the foreground of schemes 0 to 3
// is entry 3, 6, 0 and 4. The palettes are referenced, not copied, and must outlive this
// object; each list is built on its first request and kept unchanged from then on.
class ColorSchemes {
 public:
  ColorSchemes(std::span<const uint8_t, 8> daytime, std::span<const uint8_t, 8> night);

  // The background and foreground of colorScheme 0 … 3 (any other number is a fault of the
  // program and stops it). The same list is returned on every later call.
  const Palette& GetBackgroundForegroundColors(int colorScheme, bool isNight);

  // The map's background colour, read from the palette on every call.
  Color GetMapBackgroundColor(bool isNight) const;

 private:
  std::span<const uint8_t, 8> palette(bool isNight) const;

  std::span<const uint8_t, 8> daytimePalette;
  std::span<const uint8_t, 8> nightPalette;
  std::array<Palette, 4> daytimeColorSchemes;
  std::array<Palette, 4> nightColorSchemes;
};

// A ColorSchemes over the daytime and night palettes of a scenario's rules, with no list built.
ColorSchemes NewColorSchemes(std::span<const uint8_t, 8> daytimePalette,
                             std::span<const uint8_t, 8> nightPalette);

}  // namespace halvorn::data
