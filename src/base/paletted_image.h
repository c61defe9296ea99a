#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/color.h"

namespace halvorn {

// A width × height size in pixels.
struct Dimensions {
  int width = 0;
  int height = 0;

  bool operator==(const Dimensions&) const = default;
};

// A rectangle of pixels with origin (0, 0), one palette index per pixel, and the palette the
// indices refer to. The palette is shared: images made together hold the same list, and a
// change of one of its entries shows in all of them; SetPalette gives an image a list of its
// own.
class PalettedImage {
 public:
  PalettedImage() = default;
  // An image whose pixels are all index 0.
  PalettedImage(int width, int height, std::shared_ptr<Palette> palette);
  // An image with the given pixels, row by row; missing pixels are index 0, extra ones dropped.
  PalettedImage(int width, int height, std::vector<uint8_t> pixels,
                std::shared_ptr<Palette> palette);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Dimensions Size() const { return {width_, height_}; }

  // The palette index of a pixel; 0 outside the rectangle.
  uint8_t At(int x, int y) const;
  // Sets the palette index of a pixel; a pixel outside the rectangle is ignored.
  void Set(int x, int y, uint8_t index);
  // The colour of a pixel; transparent outside the rectangle or when the palette has no entry
  // for the pixel's index.
  Color ColorAt(int x, int y) const;

  const std::shared_ptr<Palette>& GetPalette() const { return palette_; }
  void SetPalette(std::shared_ptr<Palette> palette) { palette_ = std::move(palette); }

 private:
  bool Contains(int x, int y) const;
  size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  std::shared_ptr<Palette> palette_ = std::make_shared<Palette>();
};

}  // namespace halvorn
