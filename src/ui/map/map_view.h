#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "data/color_schemes.h"
#include "data/icons.h"
#include "data/map.h"
#include "data/sprites.h"
#include "data/terrain_type_map.h"
#include "data/units.h"
#include "platform/image.h"
#include "sim/flashback.h"
#include "sim/options.h"
#include "ui/map/map_drawer.h"
#include "ui/map/unit_sprites.h"

namespace halvorn::ui {

// A screen position, in logical pixels.
struct ScreenPoint {
  double x = 0;
  double y = 0;

  bool operator==(const ScreenPoint&) const = default;
};

// The scrolling window onto the scenario's area of the map: the map picture magnified twice
// across, the units the terrain-type map shows, the cursor, and at most one (possibly animated)
// message icon. It scrolls in whole tiles so that the cursor stays in view.
class MapView {
 public:
  // The view's rectangle on the screen and the area's inclusive bounds in map coordinates. The
  // records given must outlive the view; the palettes are the scenario's eight colour indices.
  MapView(double x, double y, double width, double height,
          std::shared_ptr<const data::Map> terrainMap, const data::TerrainTypeMap& terrainTypeMap,
          const data::Units& units, int minMapX, int minMapY, int maxMapX, int maxMapY,
          const data::Sprites& sprites, const data::Icons& icons,
          std::span<const uint8_t, 8> daytimePalette, std::span<const uint8_t, 8> nightPalette);
  MapView(const MapView&) = delete;
  MapView& operator=(const MapView&) = delete;

  data::MapCoords GetCursorPosition() const { return cursorXY_; }
  // Puts the cursor on the area's tile nearest to xy that exists and scrolls it into view.
  void SetCursorPosition(data::MapCoords xy);
  // Scrolls by whole tiles across and down, no further than the area reaches; the cursor stays
  // on its tile, in view or not, until it next moves.
  void ScrollBy(int columns, int rows);
  // Scrolls so that the tile, with the icon above it, is wholly in view.
  void BringIntoView(data::MapCoords xy);
  // Scrolls so that the tile is as near the view's middle as the area allows.
  void CenterOn(data::MapCoords xy);
  // The tiles the view shows, wholly or in part: the first and last column and row.
  struct Area {
    int64_t minX, minY, maxX, maxY;
  };
  Area VisibleArea() const;
  // The view's rectangle on the screen, and a tile's size there, in whole pixels.
  struct Rect {
    int x, y, width, height;
  };
  Rect ScreenRect() const;
  struct Size {
    int width, height;
  };
  Size TileSizeOnScreen() const;
  void SetIsNight(bool isNight);
  void SetUnitDisplay(sim::UnitDisplay unitDisplay) { unitSprites_.SetUnitDisplay(unitDisplay); }

  // The top-left corner of a tile on the screen.
  ScreenPoint MapCoordsToScreenCoords(data::MapCoords xy) const;
  // The unit position of the tile under a screen point (for clicks and touches).
  data::UnitCoords ScreenCoordsToUnitCoords(double screenX, double screenY) const;
  bool AreMapCoordsVisible(data::MapCoords xy) const;
  bool AreScreenCoordsVisible(double sx, double sy) const;

  const platform::Image& GetSpriteForUnit(const data::Unit& unit) {
    return unitSprites_.GetSpriteForUnit(unit);
  }
  // Icon 0 ... 23 of the disk; any other number stops the program.
  const platform::Image& GetSpriteFromIcon(int icon);
  // Draws the sprite at the point a share `alpha` of the way from one tile to the other.
  void DrawSpriteBetween(const platform::Image& sprite, data::MapCoords xy0, data::MapCoords xy1,
                         double alpha, platform::Image& screen) const;
  // Shows one icon, or an icon of several frames, offset (dx, dy) map-picture pixels from the
  // tile's corner.
  void ShowIcon(int icon, data::MapCoords xy, double dx, double dy);
  void ShowAnimatedIcon(std::span<const int> icons, data::MapCoords xy, double dx, double dy);
  void HideIcon() { shownIcons_.clear(); }
  // The frames of the icon on show; empty when none is.
  std::span<const platform::Image* const> ShownIcons() const { return shownIcons_; }

  // Draws, in place of the units in the game, the units of a day's snapshot at their recorded
  // places (the flashback); none goes back to the units in the game. The list must outlive its
  // use here.
  void ShowSnapshot(const sim::FlashbackUnits* snapshot) { snapshot_ = snapshot; }
  // Leaves the game's units out of the picture (a snapshot is still drawn): the player's view
  // alone, which the game never sees.
  void SetUnitsHidden(bool hidden) { unitsHidden_ = hidden; }

  void Draw(platform::Image& screen);

 private:
  void makeCursorVisible();
  // The cursor as it shows on its tile of the map's picture: in its own colours, or in black
  // or white where they are too near the tile's brightness.
  const platform::Image& cursorOn(const platform::Image& map);
  // Sets the scroll offsets, held to the area: a view already beyond it only moves back.
  void scrollTo(double dx, double dy);
  void drawUnits(platform::Image& screen);
  void drawZoomed(const platform::Image& image, ScreenPoint at, platform::Image& screen) const;

  int minMapX_, minMapY_, maxMapX_, maxMapY_;
  int64_t mapWidth_;
  data::MapCoords cursorXY_;
  data::ColorSchemes colors_;
  MapDrawer mapDrawer_;
  UnitSprites unitSprites_;
  const data::TerrainTypeMap& terrainTypeMap_;
  const data::Units& units_;
  const data::Icons& icons_;
  double tileWidth_, tileHeight_;
  std::array<std::optional<platform::Image>, data::kIconCount> iconImages_;
  std::optional<platform::Image> cursorImage_;
  int cursorLuminance_ = 0;  // the mean brightness of its pixels
  // The cursor in black and in white, for tiles it would hardly show on.
  std::optional<platform::Image> darkCursor_, lightCursor_;
  int iconAnimationStep_ = 0;
  std::vector<const platform::Image*> shownIcons_;
  data::MapCoords iconXY_;
  double iconDx_ = 0, iconDy_ = 0;
  bool isNight_ = false;
  const sim::FlashbackUnits* snapshot_ = nullptr;
  bool unitsHidden_ = false;
  double x_, y_, width_, height_;
  double zoomX_ = 2, zoomY_ = 1;
  double subimageDx_, subimageDy_ = 0;
  double firstDx_;  // the offset across at the area's left edge
};

}  // namespace halvorn::ui
