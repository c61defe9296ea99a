/*
 * Writes small images with WritePng and has libpng's simplified reader decode the result, or
 * checks that a failure names the path.
 */
#include "platform/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "support/temp_dir.h"

namespace halvorn::platform {
namespace {

TEST(WritePng, TheFileHoldsTheImagesPixels) {
  Image image(3, 2);
  image.Fill({10, 20, 30, 255});
  image.Set(2, 1, {200, 100, 50, 0});
  // The view takes columns 1 and 2, so the pixel at (2, 1) becomes its (1, 1) and comes last in
  // the file. Its alpha of 0 shows that colour is kept under full transparency.
  Image view = image.SubImage(1, 0, 2, 2);
  testing::TempDir dir;
  ASSERT_TRUE(WritePng(view, dir.path() / "view.png"));

  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, (dir.path() / "view.png").c_str()));
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(png.width, 2u);
  EXPECT_EQ(png.height, 2u);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{10, 20, 30, 255, 10, 20, 30, 255,  //
                                          10, 20, 30, 255, 200, 100, 50, 0}));
}

TEST(WritePng, AFolderThatIsNotThereIsAnError) {
  auto written = WritePng(Image(1, 1), "/nonexistent/folder/x.png");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().message.find("/nonexistent/folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace halvorn::platform
