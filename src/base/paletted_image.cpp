/*
 * Keeps the pixels in one array, row after row, which the constructor fits to width times height.
 * Pixel accesses test Contains() before using Offset(), which checks nothing itself. Colours are
 * looked up in the palette at the time of the call, so they follow later changes to it.
 */
#include "base/paletted_image.h"

#include <algorithm>

namespace halvorn {

PalettedImage::PalettedImage(int width, int height, std::shared_ptr<Palette> palette)
    : PalettedImage(width, height, {}, std::move(palette)) {}

PalettedImage::PalettedImage(int width, int height, std::vector<uint8_t> pixels,
                             std::shared_ptr<Palette> palette)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::move(pixels)),
      palette_(std::move(palette)) {
  // Negative sizes are 0 by now, so the casts cannot turn them into huge counts. A 2 × 2 image
  // given three pixels gets a fourth of index 0.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

bool PalettedImage::Contains(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

size_t PalettedImage::Offset(int x, int y) const {
  // In an image 10 pixels wide, (3, 2) lies at 2 * 10 + 3 = 23.
  return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

uint8_t PalettedImage::At(int x, int y) const {
  if (!Contains(x, y)) return 0;
  return pixels_[Offset(x, y)];
}

void PalettedImage::Set(int x, int y, uint8_t index) {
  if (!Contains(x, y)) return;
  pixels_[Offset(x, y)] = index;
}

Color PalettedImage::ColorAt(int x, int y) const {
  // The palette may be null, as the constructors and SetPalette() take any pointer.
  if (!Contains(x, y) || !palette_) return Color{};
  const uint8_t index = At(x, y);
  return index < palette_->size() ? (*palette_)[index] : Color{};
}

}  // namespace halvorn
