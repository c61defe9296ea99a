#include "data/sprite_data.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "base/byte_reader.h"
#include "data/palette.h"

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

// The pixels of bytes at Bits bits per pixel, most significant bits first: 8 / Bits pixels for
// each byte. The count per byte is a constant, so the loop over a byte's pixels unrolls.
template <int Bits>
std::vector<uint8_t> UnpackPixels(std::span<const uint8_t> bytes) {
  constexpr size_t kPerByte = 8 / Bits;
  constexpr unsigned kMask = (1U << Bits) - 1;
  std::vector<uint8_t> pixels(bytes.size() * kPerByte);
  uint8_t* out = pixels.data();
  for (const uint8_t byte : bytes) {
    for (size_t i = 1; i <= kPerByte; ++i) {
      *out++ = static_cast<uint8_t>((byte >> (8 - i * Bits)) & kMask);
    }
  }
  return pixels;
}

std::vector<uint8_t> UnpackPixels(std::span<const uint8_t> bytes, int bits) {
  switch (bits) {
    case 1:
      return UnpackPixels<1>(bytes);
    case 2:
      return UnpackPixels<2>(bytes);
    case 4:
      return UnpackPixels<4>(bytes);
    default:
      return UnpackPixels<8>(bytes);
  }
}

// Unpacks the width × height pixels of one bitmap, then repeats each pixel scaleX times across
// and each row scaleY times down.
PalettedImage DecodeBitmap(std::span<const uint8_t> bitmap, int width, int height, int scaleX,
                           int scaleY, int bits, const std::shared_ptr<Palette>& palette) {
  const auto w = static_cast<size_t>(width);
  const auto h = static_cast<size_t>(height);
  const auto sx = static_cast<size_t>(scaleX);
  const auto sy = static_cast<size_t>(scaleY);

  std::vector<uint8_t> source = UnpackPixels(bitmap, bits);
  source.resize(w * h);
  if (sx == 1 && sy == 1) return PalettedImage(width, height, std::move(source), palette);

  std::vector<uint8_t> pixels;
  pixels.reserve(w * sx * h * sy);
  std::vector<uint8_t> row(w * sx);
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(x * sx), sx, source[y * w + x]);
    }
    for (size_t copy = 0; copy < sy; ++copy) pixels.insert(pixels.end(), row.begin(), row.end());
  }
  return PalettedImage(width * scaleX, height * scaleY, std::move(pixels), palette);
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
  images.reserve(data.size() / bytesPerSprite);
  ByteReader reader(data);
  while (!reader.AtEnd()) {
    auto bitmap = TRY(reader.Bytes(bytesPerSprite));
    images.push_back(DecodeBitmap(bitmap, width, height, scaleX, scaleY, bits, palette));
  }
  return images;
}

}  // namespace halvorn::data
