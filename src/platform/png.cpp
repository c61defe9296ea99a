/*
 * Converts between Image and PNG files through libpng's simplified API, with a packed vector of
 * four-byte colours between the two. Both directions zero the png_image and set its version before
 * the first call. Failures come back as an Error carrying the path and libpng's message.
 */
#include "platform/png.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace halvorn::platform {

Result<void> WritePng(const Image& image, const std::filesystem::path& path) {
  static_assert(sizeof(Color) == 4, "a colour is four bytes, red first");
  std::vector<Color> pixels;
  pixels.reserve(static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y) {
    // Rows are gathered into one block because the row stride of 0 passed below means rows without
    // gaps.
    auto row = image.Row(y);
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr)) {
    // The message lies inside png, so it is copied into the error before png is freed.
    Error error{fmt::format("cannot write {} ({})", path.string(), png.message)};
    png_image_free(&png);
    return std::unexpected(error);
  }
  return {};
}

Result<Image> ReadPng(const std::filesystem::path& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    return Errorf("cannot read {} ({})", path.string(), png.message);
  }
  // Set before PNG_IMAGE_SIZE, which depends on the format: 10 × 5 pixels at four bytes make 200
  // bytes, or 50 colours.
  png.format = PNG_FORMAT_RGBA;
  std::vector<Color> pixels(PNG_IMAGE_SIZE(png) / sizeof(Color));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    Error error{fmt::format("cannot read {} ({})", path.string(), png.message)};
    png_image_free(&png);
    return std::unexpected(error);
  }
  const int width = static_cast<int>(png.width), height = static_cast<int>(png.height);
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Set(x, y, pixels[static_cast<size_t>(y) * png.width + static_cast<size_t>(x)]);
    }
  }
  return image;
}

}  // namespace halvorn::platform
