/*
 * Checks pixel access, scaled and shifted drawing, blending, sub-image views and conversion from a
 * paletted image. Most tests draw the small image from Source and compare the result as rows of
 * letters from Picture. Picture matches colours exactly, so a blended pixel would show as '?' and
 * the blending test reads its pixel directly.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorn::platform {
namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kClear{};

// The image as rows of characters: '.' transparent, 'R' red, 'B' blue, '?' anything else.
std::vector<std::string> Picture(const Image& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) {
      const Color c = image.At(x, y);
      row += c == kClear ? '.' : c == kRed ? 'R' : c == kBlue ? 'B' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// A 2 × 2 source: red, blue / blue, transparent.
Image Source() {
  // Pixel (1, 1) is never set and stays transparent, which lets the drawing tests see whether the
  // target shows through.
  Image source(2, 2);
  source.Set(0, 0, kRed);
  source.Set(1, 0, kBlue);
  source.Set(0, 1, kBlue);
  return source;
}

TEST(Image, StartsTransparentAndIgnoresPixelsOutside) {
  Image image(3, 2);
  // In a row-by-row store of width 3, an unchecked (3, 0) would land on (0, 1) and an unchecked
  // (-1, 1) on (2, 0); the picture would show either.
  image.Set(3, 0, kRed);
  image.Set(-1, 1, kRed);
  image.Set(1, 1, kRed);
  EXPECT_EQ(Picture(image), (std::vector<std::string>{"...", ".R."}));
  EXPECT_EQ(image.At(5, 5), kClear);
  image.Fill(kBlue);
  EXPECT_EQ(Picture(image), (std::vector<std::string>{"BBB", "BBB"}));
}

TEST(Image, DrawsWithScaleAndTranslationNearestNeighbour) {
  struct Case {
    DrawOptions options;
    std::vector<std::string> picture;
  };
  // The source column is floor((x + 0.5 - translateX) / scaleX), and rows work alike. With a shift
  // of 0.6, x = 0 gives -0.1, outside the source, and x = 1 gives 0.9, column 0; with 0.4, x = 0
  // already gives 0.1. The shift by -1 leaves only the transparent source pixel inside the target,
  // hence an empty picture.
  const Case cases[] = {
      {{}, {"RB...", "B....", ".....", "....."}},
      {{.translateX = 2, .translateY = 1}, {".....", "..RB.", "..B..", "....."}},
      {{.scaleX = 2, .scaleY = 2}, {"RRBB.", "RRBB.", "BB...", "BB..."}},
      {{.scaleX = 2, .scaleY = 1, .translateX = 3}, {"...RR", "...BB", ".....", "....."}},
      // A pixel takes the source pixel under its centre.
      {{.translateX = 0.6}, {".RB..", ".B...", ".....", "....."}},
      {{.translateX = 0.4}, {"RB...", "B....", ".....", "....."}},
      {{.translateX = -1, .translateY = -1}, {".....", ".....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    Image target(5, 4);
    target.DrawImage(Source(), c.options);
    EXPECT_EQ(Picture(target), c.picture)
        << "scale " << c.options.scaleX << "x" << c.options.scaleY << " at " << c.options.translateX
        << "," << c.options.translateY;
  }
}

TEST(Image, TransparentPixelsLeaveTheTargetAndHalfAlphaBlends) {
  Image target(2, 2);
  target.Fill(kRed);
  target.DrawImage(Source(), {});
  EXPECT_EQ(Picture(target), (std::vector<std::string>{"RB", "BR"}));

  // Alpha 128 of 255 keeps 127 parts of the red below and adds 128 parts of blue; the result stays
  // opaque.
  Image half(1, 1);
  half.Set(0, 0, {0, 0, 255, 128});
  target.DrawImage(half, {});
  EXPECT_EQ(target.At(0, 0), (Color{127, 0, 128, 255}));
}

TEST(Image, SubImagesShareThePixelsAndDrawFromTheirOwnCorner) {
  Image parent(4, 3);
  Image view = parent.SubImage(1, 1, 2, 5);  // clipped to 2 × 2
  EXPECT_EQ(view.Width(), 2);
  EXPECT_EQ(view.Height(), 2);
  view.Fill(kBlue);
  view.Set(0, 0, kRed);
  view.Set(2, 0, kRed);  // outside the view, inside the parent: ignored
  EXPECT_EQ(Picture(parent), (std::vector<std::string>{"....", ".RB.", ".BB."}));

  Image target(3, 2);
  // The view holds blue in its first column and nothing in its second. Its corner counts as source
  // (0, 0), so the blue lands in target column 1; counted from the parent's corner it would fall
  // outside.
  target.DrawImage(parent.SubImage(2, 1, 2, 2), {.translateX = 1});
  EXPECT_EQ(Picture(target), (std::vector<std::string>{".B.", ".B."}));

  // Drawing onto a view lands inside the view and is clipped to it.
  Image canvas(4, 3);
  Image window = canvas.SubImage(1, 1, 2, 2);
  // The doubled source would cover 4 x 4 pixels, but the window shows only its red top-left
  // quarter.
  window.DrawImage(Source(), {.scaleX = 2, .scaleY = 2});
  EXPECT_EQ(Picture(canvas), (std::vector<std::string>{"....", ".RR.", ".RR."}));
}

TEST(Image, MadeFromAPalettedImage) {
  auto palette = std::make_shared<Palette>(Palette{kClear, kRed, kBlue});
  // Index 7 is beyond the three palette entries and becomes transparent.
  PalettedImage paletted(3, 1, {2, 1, 7}, palette);
  EXPECT_EQ(Picture(Image(paletted)), (std::vector<std::string>{"BR."}));
}

}  // namespace
}  // namespace halvorn::platform
