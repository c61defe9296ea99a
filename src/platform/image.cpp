/*
 * Stores pixels in a shared buffer and reaches them through an origin, a size and a stride, so
 * whole images and views run through the same code. Writing through a view or a plain copy changes
 * the pixels of every image on that buffer; Copy is the way to get separate ones. DrawImage works
 * backwards, from each covered destination pixel to the source pixel under its centre, and then
 * blends the two.
 */
#include "platform/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/fatal.h"

namespace halvorn::platform {

namespace {

// `source` over `destination` by the source's alpha.
Color Blend(Color source, Color destination) {
  if (source.a == 255) return source;
  if (source.a == 0) return destination;
  const int alpha = source.a;
  // The destination counts only for what the source lets through. Source alpha 128 over an opaque
  // pixel keeps 127 and gives outAlpha 255; a channel of 200 over 100 becomes (25600 + 12700 +
  // 127) / 255 = 150. outAlpha is at least 1 here, so the division is defined, and adding half of
  // it rounds to nearest.
  const int kept = destination.a * (255 - alpha) / 255;
  const int outAlpha = alpha + kept;
  auto channel = [&](uint8_t s, uint8_t d) {
    return static_cast<uint8_t>((s * alpha + d * kept + outAlpha / 2) / outAlpha);
  };
  return {channel(source.r, destination.r), channel(source.g, destination.g),
          channel(source.b, destination.b), static_cast<uint8_t>(outAlpha)};
}

// The destination pixels whose centres lie in [start, start + length), within [0, limit).
std::pair<int, int> CoveredPixels(double start, double length, int limit) {
  // Pixel x has its centre at x + 0.5. A start of 1.5 and a length of 3 give first 1 and end 4, so
  // pixels 1, 2 and 3. As the end is excluded, two images that meet at an edge neither overlap nor
  // leave a gap.
  const double first = std::ceil(start - 0.5);
  const double end = std::ceil(start + length - 0.5);
  // The clamp comes before the cast because converting a double outside int's range is undefined.
  return {static_cast<int>(std::clamp(first, 0.0, static_cast<double>(limit))),
          static_cast<int>(std::clamp(end, 0.0, static_cast<double>(limit)))};
}

}  // namespace

// Negative sizes become 0 before the cast to size_t, which would otherwise turn them into huge
// counts.
Image::Image(int width, int height)
    : Image(std::make_shared<std::vector<Color>>(static_cast<size_t>(std::max(width, 0)) *
                                                 static_cast<size_t>(std::max(height, 0))),
            0, std::max(width, 0), std::max(height, 0), std::max(width, 0)) {}

Image::Image(const PalettedImage& paletted) : Image(paletted.Width(), paletted.Height()) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) Set(x, y, paletted.ColorAt(x, y));
  }
}

// Used for views as well: sharing the pointer keeps the pixels alive even after the image they
// came from is gone.
Image::Image(std::shared_ptr<std::vector<Color>> pixels, size_t origin, int width, int height,
             int stride)
    : pixels_(std::move(pixels)),
      origin_(origin),
      width_(width),
      height_(height),
      stride_(stride) {}

// Tests against the view's own size: without it, an x past a view's right edge would reach the
// surrounding image's pixels.
bool Image::contains(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

size_t Image::offset(int x, int y) const {
  // A view at (2, 1) of a 10-wide image has origin 12; its pixel (3, 2) lies at 12 + 2 * 10 + 3 =
  // 35, which is (5, 3) in the whole image.
  return origin_ + static_cast<size_t>(y) * static_cast<size_t>(stride_) + static_cast<size_t>(x);
}

Color Image::At(int x, int y) const {
  return contains(x, y) ? (*pixels_)[offset(x, y)] : Color{};
}

void Image::Set(int x, int y, Color color) {
  if (contains(x, y)) (*pixels_)[offset(x, y)] = color;
}

void Image::Fill(Color color) {
  if (width_ <= 0 || height_ <= 0) return;
  // The first row pixel by pixel, the others as copies of it: the whole screen is filled every
  // frame, and a row copy is far faster than a loop of four-byte stores.
  Color* first = pixels_->data() + offset(0, 0);
  std::fill_n(first, width_, color);
  for (int y = 1; y < height_; ++y) {
    std::memcpy(pixels_->data() + offset(0, y), first, static_cast<size_t>(width_) * sizeof(Color));
  }
}

void Image::DrawImage(const Image& source, const DrawOptions& options) {
  // Written as negated comparisons so that a NaN scale is rejected too.
  if (!(options.scaleX > 0) || !(options.scaleY > 0)) {
    Fatalf("image drawn with scale {} x {}", options.scaleX, options.scaleY);
  }
  // Compares buffers, not rectangles, so two views of one image are refused even where they do not
  // overlap.
  if (source.pixels_ == pixels_) Fatal("image drawn onto an image that shares its pixels");
  const auto [x0, x1] = CoveredPixels(options.translateX, source.width_ * options.scaleX, width_);
  const auto [y0, y1] = CoveredPixels(options.translateY, source.height_ * options.scaleY, height_);
  // An empty source covers no pixels, so the clamps below never run with an upper bound of -1.
  if (x0 >= x1) return;
  // The source column of every covered destination column, worked out once for all rows.
  std::vector<int> sourceColumns(static_cast<size_t>(x1 - x0));
  // With scaleX 2 and translateX 10, column 13 takes source column floor(3.5 / 2) = 1. The clamp
  // keeps rounding at the edges from stepping outside the source.
  for (int x = x0; x < x1; ++x) {
    sourceColumns[static_cast<size_t>(x - x0)] =
        std::clamp(static_cast<int>(std::floor((x + 0.5 - options.translateX) / options.scaleX)), 0,
                   source.width_ - 1);
  }
  for (int y = y0; y < y1; ++y) {
    const int sy =
        std::clamp(static_cast<int>(std::floor((y + 0.5 - options.translateY) / options.scaleY)), 0,
                   source.height_ - 1);
    const Color* sourceRow = source.pixels_->data() + source.offset(0, sy);
    Color* targetRow = pixels_->data() + offset(x0, y);
    for (const int sx : sourceColumns) {
      *targetRow = Blend(sourceRow[sx], *targetRow);
      ++targetRow;
    }
  }
}

Image Image::SubImage(int x, int y, int width, int height) const {
  const int left = std::clamp(x, 0, width_);
  const int top = std::clamp(y, 0, height_);
  // The right edge is measured from the unclamped x, so a part cut off at the left is not added
  // back: x -2 with width 5 leaves columns 0 to 2.
  const int right = std::clamp(x + std::max(width, 0), left, width_);
  const int bottom = std::clamp(y + std::max(height, 0), top, height_);
  return Image(pixels_, offset(left, top), right - left, bottom - top, stride_);
}

Image Image::Copy() const {
  Image copy(width_, height_);
  // Goes row by row because a view's rows are stride_ apart in the buffer, while the copy's rows
  // follow each other directly.
  for (int y = 0; y < height_; ++y) {
    std::ranges::copy(Row(y),
                      copy.pixels_->begin() + static_cast<std::ptrdiff_t>(copy.offset(0, y)));
  }
  return copy;
}

std::span<const Color> Image::Row(int y) const {
  // Unlike At, a bad row is fatal, since there is no row to hand back.
  if (y < 0 || y >= height_) Fatalf("row {} of an image of height {}", y, height_);
  return {pixels_->data() + offset(0, y), static_cast<size_t>(width_)};
}

bool Image::operator==(const Image& other) const {
  if (width_ != other.width_ || height_ != other.height_) return false;
  // Comparing rows lets a view equal an image with a different stride.
  for (int y = 0; y < height_; ++y) {
    if (!std::ranges::equal(Row(y), other.Row(y))) return false;
  }
  return true;
}

}  // namespace halvorn::platform
