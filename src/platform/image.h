#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "base/color.h"
#include "base/paletted_image.h"

namespace halvorn::platform {

// Where and how large one image is drawn onto another: each source pixel becomes a
// scaleX × scaleY block whose top-left corner is (translateX, translateY) plus the pixel's
// position times the scale. Scales must be positive.
struct DrawOptions {
  double scaleX = 1;
  double scaleY = 1;
  double translateX = 0;
  double translateY = 0;
};

// A rectangle of RGBA pixels with straight (not premultiplied) alpha. An image either owns its
// pixels or is a view of a rectangle of another image's pixels (SubImage); a view shares those
// pixels, and its own top-left corner is its origin for every operation.
class Image {
 public:
  // An image of fully transparent pixels.
  Image(int width, int height);
  // The colours of a paletted image's pixels.
  explicit Image(const PalettedImage& paletted);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // A pixel's colour; transparent outside the image.
  Color At(int x, int y) const;
  // Replaces a pixel's colour; a pixel outside the image is ignored.
  void Set(int x, int y, Color color);
  // Replaces every pixel's colour.
  void Fill(Color color);
  // Draws `source` over this image with nearest-neighbour scaling: a destination pixel whose
  // centre falls inside the scaled source takes the source pixel under that centre, blended
  // over what is there by the source's alpha. The two images must not share pixels.
  void DrawImage(const Image& source, const DrawOptions& options);
  // A view of the rectangle (x, y, width, height) of this image, clipped to it.
  Image SubImage(int x, int y, int width, int height) const;
  // An image with pixels of its own, equal to this one: a copy of an Image shares the pixels,
  // so a frame kept while the screen is drawn on is kept with this.
  Image Copy() const;

  // One row of pixels, for whoever hands the image on (a texture, a file).
  std::span<const Color> Row(int y) const;

  // Same size and same colours at every pixel.
  bool operator==(const Image& other) const;

 private:
  Image(std::shared_ptr<std::vector<Color>> pixels, size_t origin, int width, int height,
        int stride);
  size_t offset(int x, int y) const;
  bool contains(int x, int y) const;

  std::shared_ptr<std::vector<Color>> pixels_;
  size_t origin_ = 0;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

}  // namespace halvorn::platform
