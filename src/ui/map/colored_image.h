#pragma once

#include "data/color_schemes.h"
#include "data/paletted_image.h"
#include "platform/image.h"

namespace halvorn::ui {

// A one-bit tile or sprite in the colours of a colour scheme by day or night: pixel 0 takes
// the scheme's background, pixel 1 its foreground.
platform::Image ColoredImage(const data::PalettedImage& image, data::ColorSchemes& colors,
                             int scheme, bool isNight);

}  // namespace halvorn::ui
