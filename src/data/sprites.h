#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "atr/file_system.h"
#include "base/paletted_image.h"
#include "base/result.h"
#include "data/font.h"

namespace halvorn::data {

// Map tile numbers (the low six bits of a tile byte) below this have a tile image; the
// numbers above it are drawn as a plain block of the background colour.
inline constexpr int kTerrainTileCount = 48;

// The fonts and bitmaps of the disk's three character-set files.
struct Sprites {
  // The font of the main screen and its dialogs: 8×8, one bit, codes 32 to 90.
  Font GameFont;
  // The font of the intro, options and final screens: 8×8 of doubled pixels, two bits.
  Font IntroFont;
  // Every bitmap of the intro font file in file order.
  std::vector<PalettedImage> IntroSprites;
  std::array<PalettedImage, kTerrainTileCount> TerrainTiles;
  // Indexed by unit type.
  std::array<PalettedImage, 16> UnitSymbolSprites;
  std::array<PalettedImage, 16> UnitIconSprites;

  // The image of a map tile number, or nullptr for a number without one.
  const PalettedImage* TerrainTile(int tileNumber) const;
};

// Reads MERIDOXI.FNT, MERIDOXS.FNT and FLAG.FNT, in this order, and parses them.
Result<Sprites> ReadSprites(const atr::FileSystem& fsys);

// Builds the sprites from the contents of MERIDOXI.FNT (iconData), MERIDOXS.FNT (symbolData)
// and FLAG.FNT (introData); each must hold exactly 128 bitmaps.
Result<Sprites> ParseSprites(std::span<const uint8_t> iconData, std::span<const uint8_t> symbolData,
                             std::span<const uint8_t> introData);

}  // namespace halvorn::data
