#pragma once

#include <cstdint>
#include <vector>

namespace halvorn {

// One colour with 8 bits each of red, green, blue and alpha: a pixel of every image, the game
// data's and the screen's.
struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const Color&) const = default;
};

// A list of colours that the pixels of a paletted image index.
using Palette = std::vector<Color>;

}  // namespace halvorn
