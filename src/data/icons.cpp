/*
 * Turns the bitmaps of WAR.PIC into icons that carry their own two-colour palettes; ParseIcons
 * does the work on bytes already in memory.
 */
#include "data/icons.h"

#include <memory>

#include "data/sprite_data.h"

namespace halvorn::data {

Result<Icons> ReadIcons(const atr::FileSystem& fsys) {
  auto data = fsys.ReadFile("WAR.PIC");
  if (!data) return Errorf("cannot read WAR.PIC file ({})", data.error());
  return ParseIcons(*data);
}

Result<Icons> ParseIcons(std::span<const uint8_t> iconsData) {
  auto images = TRY(ParseSpriteData(iconsData, 8, 16, 1, 1, 1));
  // The count must match before the loop below, which indexes images up to the size of Sprites.
  if (images.size() != kIconCount) {
    return Errorf("unexpected number of icons {}, expected {}", images.size(), kIconCount);
  }
  Icons icons;
  for (size_t i = 0; i < icons.Sprites.size(); ++i) {
    // Each icon gets a palette of its own: pixel 0 transparent, pixel 1 opaque white.
    images[i].SetPalette(
        std::make_shared<Palette>(Palette{Color{0, 0, 0, 0}, Color{255, 255, 255, 255}}));
    // The image is moved, not copied, so its palette has to be set before this line.
    icons.Sprites[i] = std::move(images[i]);
  }
  return icons;
}

}  // namespace halvorn::data
