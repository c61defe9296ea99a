/*
 * Colours a copy of a paletted picture with a scheme's colours, so the caller's image keeps the
 * palette it had.
 */
#include "ui/map/colored_image.h"

#include <memory>

namespace halvorn::ui {

platform::Image ColoredImage(const PalettedImage& image, data::ColorSchemes& colors, int scheme,
                             bool isNight) {
  PalettedImage colored = image;
  colored.SetPalette(
      std::make_shared<Palette>(colors.GetBackgroundForegroundColors(scheme, isNight)));
  return platform::Image(colored);
}

}  // namespace halvorn::ui
