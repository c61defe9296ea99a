#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/paletted_image.h"
#include "base/result.h"

namespace halvorn::data {

// Reads a run of bitmaps of width × height pixels at bits (1, 2, 4 or 8) per pixel, packed
// row by row from the most significant bit down, into images scaled by scaleX × scaleY. All
// images share one grey-scale palette of 2^bits entries running from light grey (index 0) to
// black (the last index). Data ending between bitmaps is fine; data ending inside one fails.
Result<std::vector<PalettedImage>> ParseSpriteData(std::span<const uint8_t> data, int width,
                                                   int height, int scaleX, int scaleY, int bits);

}  // namespace halvorn::data
