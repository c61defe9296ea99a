/*
 * Looks up a unit's coloured sprite by display mode, day or night, scheme and number, colouring it
 * on first use and keeping it for later calls.
 */
#include "ui/map/unit_sprites.h"

#include "ui/map/colored_image.h"

namespace halvorn::ui {

const platform::Image& UnitSprites::GetSprite(int64_t colorPalette, int64_t type) {
  // Bits 4 and 5 go unused: palette 13 with type 2 gives 210, scheme 3 and sprite 2.
  const auto spriteByte = static_cast<uint8_t>(colorPalette * 16 + type);
  const int scheme = spriteByte >> 6;
  const size_t number = spriteByte & 15;
  const bool icons = unitDisplay_.value == 1;
  auto& cached =
      (icons
           ? unitIconImages_
           : unitSymbolImages_)[static_cast<size_t>(isNight_)][static_cast<size_t>(scheme)][number];
  if (!cached) {
    const auto& images = icons ? sprites_.UnitIconSprites : sprites_.UnitSymbolSprites;
    cached.emplace(ColoredImage(images[number], colors_, scheme, isNight_ == 1));
  }
  return *cached;
}

}  // namespace halvorn::ui
