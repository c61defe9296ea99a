#include "data/sprite_data.h"

#include <memory>

#include "base/byte_reader.h"

namespace halvorn::data {
namespace {

// The shared palette of one call: entry n-1-i is the grey of luminance i*15/(n-1), so pixel
// value 0 is the lightest grey and the highest value black.
std::shared_ptr<Palette> GreyScalePalette(int bits) {
  const int n = 1 << bits;
  auto palette = std::make_shared<Palette>(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    (*palette)[static_cast<size_t>(n - 1 - i)] = PaletteColor(i * 15 / (n - 1));
  }
  return palette;
}

PalettedImage DecodeBitmap(std::span<const uint8_t> bitmap, int width, int height, int scaleX,
                           int scaleY, int bits, const std::shared_ptr<Palette>& palette) {
  PalettedImage image(width * scaleX, height * scaleY, palette);
  const int pixelsPerByte = 8 / bits;
  const int mask = (1 << bits) - 1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const int p = x / scaleX + width * (y / scaleY);
      const int byte = bitmap[static_cast<size_t>(p / pixelsPerByte)];
      const int shift = (p % pixelsPerByte) * bits;
      image.Set(x, y, static_cast<uint8_t>((byte >> (8 - shift - bits)) & mask));
    }
  }
  return image;
}

}  // namespace

Result<std::vector<PalettedImage>> ParseSpriteData(std::span<const uint8_t> data, int width,
                                                   int height, int scaleX, int scaleY, int bits) {
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8) {
    return Errorf("unsupported sprite bit depth {}", bits);
  }
  if (scaleX < 1) return Errorf("unsupported scaleX {}", scaleX);
  if (scaleY < 1) return Errorf("unsupported scaleY {}", scaleY);
  if (width < 1 || height < 1) return Errorf("unsupported sprite size {}x{}", width, height);

  const auto palette = GreyScalePalette(bits);
  const size_t bytesPerSprite =
      (static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bits) + 7) /
      8;
  std::vector<PalettedImage> images;
  ByteReader reader(data);
  while (!reader.AtEnd()) {
    auto bitmap = reader.Bytes(bytesPerSprite);
    if (!bitmap) return std::unexpected(bitmap.error());
    images.push_back(DecodeBitmap(*bitmap, width, height, scaleX, scaleY, bits, palette));
  }
  return images;
}

}  // namespace halvorn::data
