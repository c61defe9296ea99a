#pragma once

#include "base/paletted_image.h"
#include "data/color_schemes.h"
#include "platform/image.h"

namespace halvorn::ui {

// A one-bit tile or sprite in the colours of a colour scheme by day or night: pixel 0 takes
// the scheme's background, pixel 1 its foreground.
platform::Image ColoredImage(const PalettedImage& image, data::ColorSchemes& colors, int scheme,
                             bool isNight);

}  // namespace halvorn::ui
