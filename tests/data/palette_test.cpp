/*
 * Checks colour samples and the bounds of RGBPalette, then the colour lists that NewColorSchemes
 * builds from two eight-entry palettes. Those palettes hold indexes into RGBPalette, where the
 * high nibble is the hue and the low nibble the luminance. The scheme object keeps reading the
 * arrays it was given, so they must outlive it, but a list stays as first built even when the
 * arrays change.
 */
#include "data/palette.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "data/color_schemes.h"

namespace halvorn::data {
namespace {

// Splits 0xRRGGBB by letting each cast keep the low eight bits, and sets alpha to 255, as entries
// 0 to 255 of the table have.
Color Rgb(uint32_t rgb) {
  return Color{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
               static_cast<uint8_t>(rgb), 255};
}

TEST(RGBPalette, HoldsTheAtariColoursAndOneTransparentEntry) {
  const std::pair<int, uint32_t> samples[] = {
      {0, 0x040404},    {15, 0xEAEAEA},   {14, 0xD3D3D3},   {0x10, 0x2C0100},
      {0x2F, 0xFFD7C8}, {0x4F, 0xFFCBFF}, {0x5F, 0xFFCBFF}, {0x77, 0x4957B2},
      {132, 0x0D3A73},  {134, 0x29568F},  {0xA1, 0x002E02}, {0xDB, 0x9AAD38},
      {0xE0, 0x1A0A00}, {0xEF, 0xFFF091}, {0xF9, 0x9F7134}, {255, 0xFFE3A7},
  };
  for (auto [index, rgb] : samples) EXPECT_EQ(RGBPalette[index], Rgb(rgb)) << index;
  EXPECT_EQ(RGBPalette[256], (Color{0, 0, 0, 0}));
  for (int index = 0; index < 256; ++index) EXPECT_EQ(RGBPalette[index].a, 255) << index;
}

TEST(RGBPalette, HueFifteenRepeatsHueOneAndLuminanceStepsDiffer) {
  for (int luminance = 0; luminance < 16; ++luminance) {
    EXPECT_EQ(RGBPalette[0xF0 + luminance], RGBPalette[0x10 + luminance]) << luminance;
  }
  for (int hue = 0; hue < 16; ++hue) {
    // The set drops equal colours, so 16 entries mean that no two luminance steps of the hue are
    // the same.
    std::set<std::tuple<int, int, int>> steps;
    for (int luminance = 0; luminance < 16; ++luminance) {
      const Color& c = RGBPalette[hue * 16 + luminance];
      steps.emplace(c.r, c.g, c.b);
    }
    EXPECT_EQ(steps.size(), 16u) << hue;
  }
}

TEST(RGBPalette, PaletteColorStopsOutsideTheTable) {
  EXPECT_EQ(PaletteColor(kColorTransparent), RGBPalette[256]);
  EXPECT_EQ(PaletteColor(kColorLightGrey), Rgb(0xEAEAEA));
  // EXPECT_DEATH runs the call in a child process, so the stop does not end this test.
  EXPECT_DEATH(PaletteColor(257), "colour index 257");
  EXPECT_DEATH(PaletteColor(-1), "colour index -1");
}

// The two palettes as a scenario's rules hold them.
class ColorSchemesTest : public ::testing::Test {
 protected:
  struct {
    std::array<uint8_t, 8> DaytimePalette = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
    std::array<uint8_t, 8> NightPalette = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87};
  } data;
};

TEST_F(ColorSchemesTest, BackgroundIsEntryTwoAndForegroundFollowsTheScheme) {
  auto colors = NewColorSchemes(data.DaytimePalette, data.NightPalette);
  // The palette entry that each scheme takes as its foreground: scheme 1 by day uses entry 6,
  // which is 0x16 here.
  const size_t foreground[] = {3, 6, 0, 4};
  for (int scheme = 0; scheme < 4; ++scheme) {
    for (bool night : {false, true}) {
      const auto& p = night ? data.NightPalette : data.DaytimePalette;
      EXPECT_EQ(colors.GetBackgroundForegroundColors(scheme, night),
                (Palette{RGBPalette[p[2]], RGBPalette[p[foreground[scheme]]]}))
          << scheme << " " << night;
    }
  }
  EXPECT_EQ(colors.GetMapBackgroundColor(false), RGBPalette[0x12]);
  EXPECT_EQ(colors.GetMapBackgroundColor(true), RGBPalette[0x82]);
}

TEST_F(ColorSchemesTest, ListsAreCachedOnFirstRequestAndTheBackgroundIsNot) {
  auto colors = NewColorSchemes(data.DaytimePalette, data.NightPalette);
  const Palette& day = colors.GetBackgroundForegroundColors(1, false);
  // Changed after the day list of scheme 1 was built: that list keeps 0x12 and 0x16, while scheme
  // 2, first requested later, gets entries 2 and 0 of the new array.
  data.DaytimePalette = {0, 0, 0x40, 0, 0, 0, 0x41, 0};
  data.NightPalette[2] = 0x42;
  // The night list of the same scheme is built independently, from today's night palette.
  EXPECT_EQ(colors.GetBackgroundForegroundColors(1, true),
            (Palette{RGBPalette[0x42], RGBPalette[0x86]}));
  // Equal addresses show that the second request returns the stored list and that building the
  // night list did not move it.
  EXPECT_EQ(&colors.GetBackgroundForegroundColors(1, false), &day);
  EXPECT_EQ(day, (Palette{RGBPalette[0x12], RGBPalette[0x16]}));
  EXPECT_EQ(colors.GetBackgroundForegroundColors(2, false),
            (Palette{RGBPalette[0x40], RGBPalette[0]}));
  EXPECT_EQ(colors.GetMapBackgroundColor(false), RGBPalette[0x40]);
}

TEST_F(ColorSchemesTest, ASchemeAboveThreeStopsTheProgram) {
  auto colors = NewColorSchemes(data.DaytimePalette, data.NightPalette);
  EXPECT_DEATH(colors.GetBackgroundForegroundColors(4, false), "colour scheme 4");
}

}  // namespace
}  // namespace halvorn::data
