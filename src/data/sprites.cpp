/*
 * Loads the three character-set files and cuts them into fonts, terrain tiles and unit images.
 * ReadSprites fetches the files and hands their bytes to ParseSprites, which decodes each into 128
 * bitmaps before it fills in anything, so a failure gives an error and no partial Sprites. The
 * fixed ranges copied out afterwards rely on that count.
 */
#include "data/sprites.h"

#include <algorithm>
#include <string_view>

#include "data/sprite_data.h"

namespace halvorn::data {
namespace {

constexpr size_t kFontBitmapCount = 128;
constexpr size_t kGameFontGlyphCount = 59;
// Terrain tiles are icons 64 to 111 (kTerrainTileCount is 48) and unit sprites the 16 from 112 to
// 127, so the ranges meet and end at the last bitmap.
constexpr size_t kFirstTerrainTile = 64;
constexpr size_t kFirstUnitSprite = 112;

// The 128 bitmaps of one font file; kind names the file in the count message.
Result<std::vector<PalettedImage>> ParseFontBitmaps(std::span<const uint8_t> data,
                                                    std::string_view kind, int width, int scaleX,
                                                    int bits) {
  auto images = ParseSpriteData(data, width, 8, scaleX, 1, bits);
  if (!images) return images;
  // Both layouts take 8 bytes a bitmap (8×8×1 and 4×8×2 bits), so only a file of 1024 bytes
  // passes.
  if (images->size() != kFontBitmapCount) {
    return Errorf("too few {} sprites read. Expected {}, read {}", kind, kFontBitmapCount,
                  images->size());
  }
  return images;
}

// N comes from the destination array. Nothing is checked here: first + N must not exceed
// images.size().
template <size_t N>
void CopyFrom(const std::vector<PalettedImage>& images, size_t first,
              std::array<PalettedImage, N>& out) {
  std::copy_n(images.begin() + static_cast<std::ptrdiff_t>(first), N, out.begin());
}

}  // namespace

const PalettedImage* Sprites::TerrainTile(int tileNumber) const {
  if (tileNumber < 0 || tileNumber >= kTerrainTileCount) return nullptr;
  return &TerrainTiles[static_cast<size_t>(tileNumber)];
}

Result<Sprites> ReadSprites(const atr::FileSystem& fsys) {
  auto iconData = fsys.ReadFile("MERIDOXI.FNT");
  if (!iconData) return Errorf("cannot read MERIDOXI.FNT file ({})", iconData.error());
  auto symbolData = fsys.ReadFile("MERIDOXS.FNT");
  if (!symbolData) return Errorf("cannot read MERIDOXS.FNT file ({})", symbolData.error());
  auto introData = fsys.ReadFile("FLAG.FNT");
  if (!introData) return Errorf("cannot read FLAG.FNT file ({})", introData.error());
  return ParseSprites(*iconData, *symbolData, *introData);
}

Result<Sprites> ParseSprites(std::span<const uint8_t> iconData, std::span<const uint8_t> symbolData,
                             std::span<const uint8_t> introData) {
  auto icons = TRY(ParseFontBitmaps(iconData, "icon", 8, 1, 1));
  auto symbols = TRY(ParseFontBitmaps(symbolData, "symbol", 8, 1, 1));
  // 4×8 bitmaps of two bits whose pixels are doubled across.
  auto intro = TRY(ParseFontBitmaps(introData, "intro", 4, 2, 2));

  Sprites sprites;
  sprites.GameFont = NewFont(std::span(icons).first(kGameFontGlyphCount));
  // The font is built before the vector is moved into IntroSprites; the other way round it would
  // be given a moved-from vector.
  sprites.IntroFont = NewFont(intro);
  sprites.IntroSprites = std::move(intro);
  CopyFrom(icons, kFirstTerrainTile, sprites.TerrainTiles);
  CopyFrom(icons, kFirstUnitSprite, sprites.UnitIconSprites);
  CopyFrom(symbols, kFirstUnitSprite, sprites.UnitSymbolSprites);
  return sprites;
}

}  // namespace halvorn::data
