#include "platform/png.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace halvorn::platform {

Result<void> WritePng(const Image& image, const std::filesystem::path& path) {
  static_assert(sizeof(data::Color) == 4, "a colour is four bytes, red first");
  std::vector<data::Color> pixels;
  pixels.reserve(static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y) {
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
    Error error{fmt::format("cannot write {} ({})", path.string(), png.message)};
    png_image_free(&png);
    return std::unexpected(error);
  }
  return {};
}

}  // namespace halvorn::platform
