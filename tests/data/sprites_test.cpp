/*
 * Checks how raw bitmap bytes become paletted images, and how fonts, terrain tiles, unit sprites
 * and icons are cut out of those images. NumberedBitmaps writes each bitmap's index into its first
 * byte, the readers take such data directly or through FakeFileSystem, and FirstRow packs the
 * first pixel row back into a byte, so an expected number names the source bitmap. SpritesTest
 * gives each of its tests a fresh in-memory disk, which the failing cases copy before damaging it.
 */
#include "data/sprites.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/icons.h"
#include "data/palette.h"
#include "data/sprite_data.h"

namespace halvorn::data {
namespace {

using Bytes = std::vector<uint8_t>;

// Bitmaps of bytesPerBitmap bytes whose first byte is the bitmap's index, so that every
// image can be traced back to its bitmap.
Bytes NumberedBitmaps(size_t count, size_t bytesPerBitmap = 8) {
  Bytes data(count * bytesPerBitmap, 0);
  for (size_t i = 0; i < count; ++i) data[i * bytesPerBitmap] = static_cast<uint8_t>(i);
  return data;
}

// The first pixel row of a one-bit image, or of a two-bit image with doubled pixels, packed
// back into the byte it came from.
int FirstRow(const PalettedImage& image, int bits = 1) {
  int byte = 0;
  // With bits = 2 the loop steps over the second copy of each doubled pixel. Byte 127 is 01 11 11
  // 11, drawn as 1 1 3 3 3 3 3 3, and reading x = 0, 2, 4, 6 gives 1, 3, 3, 3, which shift back
  // together to 127.
  for (int x = 0; x < 8; x += bits) byte = byte << bits | image.At(x, 0);
  return byte;
}

std::vector<int> Row(const PalettedImage& image, int y) {
  std::vector<int> row;
  for (int x = 0; x < image.Width(); ++x) row.push_back(image.At(x, y));
  return row;
}

class FakeFileSystem : public atr::FileSystem {
 public:
  std::map<std::string, Bytes, std::less<>> files;

  Result<std::vector<std::string>> List() const override {
    std::vector<std::string> names;
    for (const auto& [name, content] : files) names.push_back(name);
    return names;
  }
  Result<Bytes> ReadFile(std::string_view name) const override {
    auto it = files.find(name);
    if (it == files.end()) return Errorf("{}", kFileDoesNotExist);
    return it->second;
  }
};

TEST(ParseSpriteData, RejectsUnsupportedParameters) {
  struct Case {
    int width, height, scaleX, scaleY, bits;
    const char* message;
  };
  // The second case breaks both depth and scaleX, and its message shows that the depth is checked
  // first.
  const Case cases[] = {
      {8, 8, 1, 1, 3, "unsupported sprite bit depth 3"},
      {8, 8, 0, 1, 0, "unsupported sprite bit depth 0"},
      {8, 8, 0, 1, 1, "unsupported scaleX 0"},
      {8, 8, 1, 0, 2, "unsupported scaleY 0"},
      {0, 8, 1, 1, 1, "unsupported sprite size 0x8"},
      {8, -1, 1, 1, 1, "unsupported sprite size 8x-1"},
  };
  for (const auto& c : cases) {
    auto images = ParseSpriteData(Bytes(8, 0), c.width, c.height, c.scaleX, c.scaleY, c.bits);
    ASSERT_FALSE(images) << c.message;
    EXPECT_EQ(images.error().message, c.message);
  }
}

TEST(ParseSpriteData, UnpacksPixelsFromTheMostSignificantBitAndScalesThem) {
  // Two 8-pixel rows at scaleY 2 give a height of 4: y = 0 and 1 both come from the first byte, y
  // = 2 and 3 from the second.
  auto oneBit = ParseSpriteData(Bytes{0b10110001, 0b01000000}, 8, 2, 1, 2, 1);
  ASSERT_TRUE(oneBit);
  ASSERT_EQ(oneBit->size(), 1u);
  const PalettedImage& tall = (*oneBit)[0];
  EXPECT_EQ(tall.Size(), (Dimensions{8, 4}));
  EXPECT_EQ(Row(tall, 0), (std::vector<int>{1, 0, 1, 1, 0, 0, 0, 1}));
  EXPECT_EQ(Row(tall, 1), Row(tall, 0));
  EXPECT_EQ(Row(tall, 2), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Row(tall, 3), Row(tall, 2));

  // A FLAG.FNT row: four two-bit pixels, each doubled across.
  auto twoBit = ParseSpriteData(Bytes{0b00011011}, 4, 1, 2, 1, 2);
  ASSERT_TRUE(twoBit);
  EXPECT_EQ(Row((*twoBit)[0], 0), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));

  // Rows need not start on a byte: a 3×2 four-bit bitmap takes 3 bytes.
  auto fourBit = ParseSpriteData(Bytes{0xA5, 0x3C, 0x7F, 0x12, 0x34, 0x56}, 3, 2, 1, 1, 4);
  ASSERT_TRUE(fourBit);
  ASSERT_EQ(fourBit->size(), 2u);
  EXPECT_EQ(Row((*fourBit)[0], 0), (std::vector<int>{0xA, 0x5, 0x3}));
  // Row 1 starts in the low half of the second byte: 0x3C gives 3 to the end of row 0 and C to the
  // start of row 1. The second bitmap starts on a byte again, at 0x12.
  EXPECT_EQ(Row((*fourBit)[0], 1), (std::vector<int>{0xC, 0x7, 0xF}));
  EXPECT_EQ(Row((*fourBit)[1], 1), (std::vector<int>{0x4, 0x5, 0x6}));

  auto eightBit = ParseSpriteData(Bytes{200, 7}, 2, 1, 1, 1, 8);
  ASSERT_TRUE(eightBit);
  EXPECT_EQ(Row((*eightBit)[0], 0), (std::vector<int>{200, 7}));
}

TEST(ParseSpriteData, ImagesOfOneCallShareAGreyScalePalette) {
  auto images = ParseSpriteData(Bytes(16, 0), 8, 8, 1, 1, 1);
  ASSERT_TRUE(images);
  ASSERT_EQ(images->size(), 2u);
  // The greys run backwards through RGBPalette: the lowest pixel value takes entry 15 and the
  // highest entry 0. With two bits the steps are 5 wide, hence 15, 10, 5, 0 below.
  EXPECT_EQ(*(*images)[0].GetPalette(), (Palette{RGBPalette[15], RGBPalette[0]}));
  (*(*images)[0].GetPalette())[0] = RGBPalette[0x44];
  EXPECT_EQ((*images)[1].ColorAt(0, 0), RGBPalette[0x44]);

  auto twoBit = ParseSpriteData(Bytes{}, 4, 8, 2, 1, 2);
  ASSERT_TRUE(twoBit);
  // No data is no error: zero whole bitmaps give an empty list, and it is left to ReadSprites and
  // ParseIcons to insist on a count.
  EXPECT_TRUE(twoBit->empty());
  auto grey = ParseSpriteData(Bytes{0xE4}, 4, 1, 1, 1, 2);
  ASSERT_TRUE(grey);
  EXPECT_EQ(*(*grey)[0].GetPalette(),
            (Palette{RGBPalette[15], RGBPalette[10], RGBPalette[5], RGBPalette[0]}));
  auto full = ParseSpriteData(Bytes{0}, 1, 1, 1, 1, 8);
  ASSERT_TRUE(full);
  const Palette& greys = *(*full)[0].GetPalette();
  ASSERT_EQ(greys.size(), 256u);
  EXPECT_EQ(greys[0], RGBPalette[15]);
  EXPECT_EQ(greys[128], RGBPalette[7]);
  EXPECT_EQ(greys[255], RGBPalette[0]);
}

TEST(ParseSpriteData, DataEndingInsideABitmapFails) {
  EXPECT_EQ(ParseSpriteData(Bytes(1023, 0), 8, 8, 1, 1, 1).error().message, "unexpected EOF");
  EXPECT_EQ(ParseSpriteData(Bytes(1024, 0), 8, 8, 1, 1, 1)->size(), 128u);
}

TEST(PalettedImage, PixelsOutsideTheRectangleOrPaletteAreHarmless) {
  // The palette has one colour, so the value 5 stored at (1, 0) is kept by At but has no colour,
  // and ColorAt answers with a default Color. ColorAt(0, 1) does the same although 0, which At
  // gives outside the image, is a valid palette index, so ColorAt has to check the rectangle too.
  PalettedImage image(2, 1, std::make_shared<Palette>(Palette{RGBPalette[3]}));
  image.Set(1, 0, 5);
  image.Set(2, 0, 9);
  image.Set(-1, 0, 9);
  EXPECT_EQ(image.At(1, 0), 5);
  EXPECT_EQ(image.At(2, 0), 0);
  EXPECT_EQ(image.At(0, -1), 0);
  EXPECT_EQ(image.ColorAt(0, 0), RGBPalette[3]);
  EXPECT_EQ(image.ColorAt(1, 0), (Color{}));
  EXPECT_EQ(image.ColorAt(0, 1), (Color{}));
}

class SpritesTest : public ::testing::Test {
 protected:
  SpritesTest() {
    disk.files["MERIDOXI.FNT"] = NumberedBitmaps(128);
    Bytes symbols = NumberedBitmaps(128);
    // Symbols count down from 255 so that a sprite taken from this file cannot be mistaken for the
    // one at the same index in MERIDOXI.FNT.
    for (size_t i = 0; i < 128; ++i) symbols[i * 8] = static_cast<uint8_t>(255 - i);
    disk.files["MERIDOXS.FNT"] = symbols;
    disk.files["FLAG.FNT"] = NumberedBitmaps(128);
  }
  FakeFileSystem disk;
};

TEST_F(SpritesTest, AssignsTheBitmapsOfEachFileToTheirRoles) {
  auto sprites = ReadSprites(disk);
  ASSERT_TRUE(sprites) << sprites.error().message;
  ASSERT_EQ(sprites->IntroSprites.size(), 128u);
  EXPECT_EQ(FirstRow(sprites->IntroSprites[127], 2), 127);
  EXPECT_EQ(sprites->IntroSprites[0].Size(), (Dimensions{8, 8}));
  // Bitmaps 64 to 111 are the 48 terrain tiles and 112 to 127 the 16 unit icons. The symbols use
  // the same range of the other file, where bitmap 112 begins with 255 - 112 = 143.
  EXPECT_EQ(FirstRow(sprites->TerrainTiles[0]), 64);
  EXPECT_EQ(FirstRow(sprites->TerrainTiles[47]), 111);
  EXPECT_EQ(FirstRow(sprites->UnitIconSprites[0]), 112);
  EXPECT_EQ(FirstRow(sprites->UnitIconSprites[15]), 127);
  EXPECT_EQ(FirstRow(sprites->UnitSymbolSprites[0]), 255 - 112);
  EXPECT_EQ(FirstRow(sprites->UnitSymbolSprites[15]), 255 - 127);

  EXPECT_EQ(sprites->TerrainTile(0), &sprites->TerrainTiles[0]);
  EXPECT_EQ(sprites->TerrainTile(47), &sprites->TerrainTiles[47]);
  // Tile 48 would be bitmap 64 + 48 = 112, which is already a unit icon, so the lookup gives null
  // instead of running on.
  for (int number : {48, 63, -1}) EXPECT_EQ(sprites->TerrainTile(number), nullptr) << number;
}

TEST_F(SpritesTest, FontsMapCharacterCodesToGlyphsAndFallBackOnQuestionMark) {
  auto sprites = ReadSprites(disk);
  ASSERT_TRUE(sprites) << sprites.error().message;
  const Font& game = sprites->GameFont;
  const Font& intro = sprites->IntroFont;
  EXPECT_EQ(game.Size(), (Dimensions{8, 8}));
  EXPECT_EQ(intro.Size(), (Dimensions{8, 8}));
  // Codes 32 to 90 make the 59 game glyphs. The intro font adds 38 for codes 1000 to 1037, from
  // bitmaps 59 to 96, and 26 for a to z, from bitmaps 97 to 122: 59 + 38 + 26 = 123.
  EXPECT_EQ(game.characters.size(), 59u);
  EXPECT_EQ(intro.characters.size(), 123u);
  EXPECT_EQ(FirstRow(game.fallback), '?' - 32);
  EXPECT_EQ(FirstRow(intro.fallback, 2), '?' - 32);

  struct Case {
    uint32_t code;
    int gameBitmap, introBitmap;
  };
  const Case cases[] = {
      {' ', 0, 0},    {'A', 33, 33}, {'Z', 58, 58}, {'a', 31, 97},  {'z', 31, 122}, {1000, 31, 59},
      {1037, 31, 96}, {'[', 31, 31}, {999, 31, 31}, {1038, 31, 31}, {0x1F, 31, 31},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstRow(game.Glyph(c.code)), c.gameBitmap) << c.code;
    EXPECT_EQ(FirstRow(intro.Glyph(c.code), 2), c.introBitmap) << c.code;
  }

  // The glyphs of a font share their palette, so a label recolours them all at once.
  (*game.Glyph('A').GetPalette())[1] = RGBPalette[0x36];
  EXPECT_EQ((*game.Glyph('B').GetPalette())[1], RGBPalette[0x36]);
}

TEST_F(SpritesTest, FileSizesOtherThan128BitmapsFail) {
  struct Case {
    const char* file;
    size_t size;
    const char* message;
  };
  // Data that divides evenly into bitmaps but not into 128 of them reports the count, with the
  // same wording for 129 as for 127; a partial bitmap is reported as an EOF instead.
  const Case cases[] = {
      {"MERIDOXI.FNT", 1032, "too few icon sprites read. Expected 128, read 129"},
      {"MERIDOXI.FNT", 1023, "unexpected EOF"},
      {"MERIDOXS.FNT", 1016, "too few symbol sprites read. Expected 128, read 127"},
      {"FLAG.FNT", 0, "too few intro sprites read. Expected 128, read 0"},
      {"FLAG.FNT", 1025, "unexpected EOF"},
  };
  for (const auto& c : cases) {
    FakeFileSystem broken = disk;
    broken.files[c.file] = Bytes(c.size, 0);
    auto sprites = ReadSprites(broken);
    ASSERT_FALSE(sprites) << c.file << " " << c.size;
    EXPECT_EQ(sprites.error().message, c.message);
  }
}

TEST_F(SpritesTest, AMissingFileIsNamedInTheError) {
  for (const char* file : {"MERIDOXI.FNT", "MERIDOXS.FNT", "FLAG.FNT"}) {
    FakeFileSystem broken = disk;
    broken.files.erase(file);
    EXPECT_EQ(ReadSprites(broken).error().message,
              std::string("cannot read ") + file + " file (file does not exist)");
  }
  // The files are read in order, so the first missing one is reported.
  EXPECT_EQ(ReadSprites(FakeFileSystem{}).error().message,
            "cannot read MERIDOXI.FNT file (file does not exist)");
}

TEST(Icons, ReadsTwentyFourWhiteShapesOnATransparentGround) {
  FakeFileSystem disk;
  disk.files["WAR.PIC"] = NumberedBitmaps(24, 16);
  disk.files["WAR.PIC"][23 * 16 + 15] = 0b10000001;
  auto icons = ReadIcons(disk);
  ASSERT_TRUE(icons) << icons.error().message;
  const PalettedImage& last = icons->Sprites[23];
  EXPECT_EQ(last.Size(), (Dimensions{8, 16}));
  EXPECT_EQ(FirstRow(last), 23);
  EXPECT_EQ(Row(last, 15), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(*last.GetPalette(), (Palette{Color{0, 0, 0, 0}, Color{255, 255, 255, 255}}));
  // Each icon owns its palette.
  EXPECT_NE(icons->Sprites[0].GetPalette(), icons->Sprites[1].GetPalette());

  disk.files.erase("WAR.PIC");
  EXPECT_EQ(ReadIcons(disk).error().message, "cannot read WAR.PIC file (file does not exist)");
}

TEST(Icons, OtherFileSizesFail) {
  const std::pair<size_t, const char*> cases[] = {
      {0, "unexpected number of icons 0, expected 24"},
      {400, "unexpected number of icons 25, expected 24"},
      {383, "unexpected EOF"},
  };
  for (auto [size, message] : cases) EXPECT_EQ(ParseIcons(Bytes(size, 0)).error().message, message);
}

TEST(SpriteReaders, AnyByteStringGivesARecordOrAnError) {
  // Every length up to past a whole font file, filled with a changing pattern.
  for (size_t size = 0; size <= 1040; ++size) {
    Bytes data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 37 + size);
    EXPECT_EQ(ParseIcons(data).has_value(), size == 384) << size;
    // The same bytes serve as all three files, so a size of 1024 satisfies each of them. At 1032
    // and 1040 the data divides evenly again but holds too many bitmaps.
    EXPECT_EQ(ParseSprites(data, data, data).has_value(), size == 1024) << size;
  }
}

}  // namespace
}  // namespace halvorn::data
