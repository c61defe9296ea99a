/*
 * Checks where map tiles land in the rendered day and night images, and which sprite and colours a
 * unit gets. Expected pixels come from ColoredImage over the same sprites and colour schemes, so
 * the tests pin placement and choice, not the colouring itself. Each test builds its own MapWorld,
 * so no state passes between them.
 */
#include "ui/map/map_drawer.h"

#include <gtest/gtest.h>

#include "support/open_disk_scenario.h"
#include "ui/map/colored_image.h"
#include "ui/map/unit_sprites.h"

namespace halvorn::ui {
namespace {

// The sprites and the first scenario's colours of the open disk of game 0.
struct MapWorld : testing::OpenDiskScenario {
  // The base is built before these members, so scenario and gameData are ready for both
  // initialisers.
  data::ColorSchemes colors =
      data::NewColorSchemes(scenario->Data.DaytimePalette, scenario->Data.NightPalette);
  const data::Sprites& sprites = gameData->Sprites;
};

// Whether `part` shows at (x, y) of `image`.
bool ShowsAt(const platform::Image& image, const platform::Image& part, int x, int y) {
  for (int py = 0; py < part.Height(); ++py) {
    for (int px = 0; px < part.Width(); ++px) {
      // Nothing is clipped here: the caller must pick a place where the whole part fits.
      if (!(image.At(x + px, y + py) == part.At(px, py))) return false;
    }
  }
  return true;
}

TEST(MapDrawer, RendersTheAreaTileByTileWithOddRowsShiftedByHalfATile) {
  MapWorld world;
  auto map = std::make_shared<data::Map>(*world.gameData->Map);
  // 0x8A is 2 * 64 + 10.
  map->SetTile({3, 5}, 0x8A);  // tile 10 in colour scheme 2
  map->SetTile({62, 1}, 0x01);
  MapDrawer drawer(map, 0, 0, 63, 63, world.sprites, world.colors);
  EXPECT_EQ(drawer.MapCoordsToImageCoords({3, 5}), (platform::Point{28, 40}));
  const platform::Image& day = drawer.GetMapImage(false);
  EXPECT_EQ(day.Width(), 516);
  EXPECT_EQ(day.Height(), 512);
  const auto tile10 = ColoredImage(world.sprites.TerrainTiles[10], world.colors, 2, false);
  EXPECT_TRUE(ShowsAt(day, tile10, 28, 40));
  const auto tile1 = ColoredImage(world.sprites.TerrainTiles[1], world.colors, 0, false);
  EXPECT_TRUE(ShowsAt(day, tile1, 62 * 8 + 4, 8));  // the last tile of an odd row
  // Row 1 ends at pixel 4 + 63 * 8 - 1 = 507, so background fills the rest up to 515.
  EXPECT_EQ(day.At(515, 8), world.colors.GetMapBackgroundColor(false));

  const platform::Image& night = drawer.GetMapImage(true);
  EXPECT_TRUE(
      ShowsAt(night, ColoredImage(world.sprites.TerrainTiles[10], world.colors, 2, true), 28, 40));
  map->SetTile({3, 5}, 0x01);  // later changes are not shown
  // The same address means the day image was kept, even after the night one was drawn.
  EXPECT_EQ(&drawer.GetMapImage(false), &day);
  EXPECT_TRUE(ShowsAt(drawer.GetMapImage(false), tile10, 28, 40));
}

TEST(MapDrawer, AnAreaStartsAtItsOwnCorner) {
  MapWorld world;
  auto map = std::make_shared<const data::Map>(*world.gameData->Map);
  MapDrawer drawer(map, 2, 3, 10, 8, world.sprites, world.colors);
  EXPECT_EQ(drawer.MapCoordsToImageCoords({2, 3}), (platform::Point{4, 0}));
  EXPECT_EQ(drawer.MapCoordsToImageCoords({3, 4}), (platform::Point{8, 8}));
  // Both bounds are inclusive: columns 2 to 10 make 9 tiles, plus 4 pixels for the shifted odd
  // rows.
  EXPECT_EQ(drawer.GetMapImage(false).Width(), 9 * 8 + 4);
  EXPECT_EQ(drawer.GetMapImage(false).Height(), 6 * 8);
}

TEST(UnitSprites, TheSpriteByteNamesSchemeAndNumber) {
  MapWorld world;
  UnitSprites sprites(world.sprites, world.colors);
  data::Unit unit;
  // 5 * 16 + 3 = 83, and 83 / 64 gives scheme 1.
  unit.ColorPalette = 5;  // with Type 3 the sprite byte 83: scheme 1, number 3
  unit.Type = 3;
  const auto& sprite = world.sprites;
  EXPECT_TRUE(sprites.GetSpriteForUnit(unit) ==
              ColoredImage(sprite.UnitSymbolSprites[3], world.colors, 1, false));
  sprites.SetIsNight(true);
  sprites.SetUnitDisplay({1});
  EXPECT_TRUE(sprites.GetSpriteForUnit(unit) ==
              ColoredImage(sprite.UnitIconSprites[3], world.colors, 1, true));
}

}  // namespace
}  // namespace halvorn::ui
