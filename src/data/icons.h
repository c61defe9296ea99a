#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "atr/file_system.h"
#include "base/paletted_image.h"
#include "base/result.h"

namespace halvorn::data {

inline constexpr int kIconCount = 24;

// The message icons of WAR.PIC: white 8×16 shapes on a transparent ground, indexed by the
// icon type of a message.
struct Icons {
  std::array<PalettedImage, kIconCount> Sprites;
};

// Reads WAR.PIC and parses it.
Result<Icons> ReadIcons(const atr::FileSystem& fsys);

// Builds the icons from the content of WAR.PIC, which must hold exactly 24 bitmaps.
Result<Icons> ParseIcons(std::span<const uint8_t> iconsData);

}  // namespace halvorn::data
