/*
 * Shows a magnified window onto the map picture and converts between screen points, map tiles and
 * unit positions. The scroll offsets, kept in pixels of the picture, tie it together: scrolling
 * and cursor moves change them, and the conversions and Draw read them. Draw paints from back to
 * front: map, units, cursor, message icon. An icon stays on show until it is replaced or hidden,
 * and its frames advance only as Draw paints it.
 */
#include "ui/map/map_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/fatal.h"

namespace halvorn::ui {

namespace {

// The constant tile width by which a click's column is found.
constexpr int64_t kTileWidth = 8;

// The least difference of brightness (0 to 255) between the cursor and the tile under it.
constexpr int kCursorContrast = 80;

// Brightness as the eye weighs the primaries, 0 to 255.
int Luminance(Color c) {
  // The weights add up to 1000, so white gives 255; pure green gives 587 * 255 / 1000 = 149.
  return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// The mean brightness of the image's opaque pixels; 0 when it has none.
int MeanLuminance(const platform::Image& image) {
  int64_t sum = 0, count = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (const Color& c : image.Row(y)) {
      if (c.a == 0) continue;
      sum += Luminance(c);
      ++count;
    }
  }
  return count == 0 ? 0 : static_cast<int>(sum / count);
}

// The mean brightness of the picture's pixels under the sprite's opaque ones, the sprite's
// corner at `at` in the picture; 0 when it covers none.
int MeanLuminanceUnder(const platform::Image& sprite, const platform::Image& picture,
                       platform::Point at) {
  int64_t sum = 0, count = 0;
  for (int y = 0; y < sprite.Height(); ++y) {
    for (int x = 0; x < sprite.Width(); ++x) {
      const int px = at.x + x, py = at.y + y;
      const bool inside = px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height();
      // The cursor overhangs its tile to the left and above, so at the area's edge some of its
      // pixels fall outside the picture.
      if (sprite.At(x, y).a == 0 || !inside) continue;
      sum += Luminance(picture.At(px, py));
      ++count;
    }
  }
  return count == 0 ? 0 : static_cast<int>(sum / count);
}

// The image with every opaque pixel in one colour.
platform::Image Recolored(const platform::Image& image, Color color) {
  platform::Image out(image.Width(), image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.At(x, y).a != 0) out.Set(x, y, color);
    }
  }
  return out;
}

}  // namespace

// The members are built in the order the header declares them, and that order matters: mapWidth_
// is read before the map pointer is moved into the drawer, and colors_ exists before the drawer
// and the unit sprites that are given it. The view starts half a tile in, where the shifted odd
// rows begin flush with its left edge and the even rows are cut in half.
MapView::MapView(double x, double y, double width, double height,
                 std::shared_ptr<const data::Map> terrainMap,
                 const data::TerrainTypeMap& terrainTypeMap, const data::Units& units, int minMapX,
                 int minMapY, int maxMapX, int maxMapY, const data::Sprites& sprites,
                 const data::Icons& icons, std::span<const uint8_t, 8> daytimePalette,
                 std::span<const uint8_t, 8> nightPalette)
    : minMapX_(minMapX),
      minMapY_(minMapY),
      maxMapX_(maxMapX),
      maxMapY_(maxMapY),
      mapWidth_(terrainMap->Width),
      cursorXY_{minMapX, minMapY},
      colors_(data::NewColorSchemes(daytimePalette, nightPalette)),
      mapDrawer_(std::move(terrainMap), minMapX, minMapY, maxMapX, maxMapY, sprites, colors_),
      unitSprites_(sprites, colors_),
      terrainTypeMap_(terrainTypeMap),
      units_(units),
      icons_(icons),
      tileWidth_(sprites.TerrainTiles[0].Width()),
      tileHeight_(sprites.TerrainTiles[0].Height()),
      x_(x),
      y_(y),
      width_(width),
      height_(height),
      subimageDx_(std::floor(tileWidth_ / 2)),
      firstDx_(subimageDx_) {}

void MapView::SetCursorPosition(data::MapCoords xy) {
  // The row is clamped first, as its parity decides the last column: on a map 64 wide, even rows
  // end at column 63 and odd rows at 62.
  cursorXY_ = {std::clamp<int64_t>(xy.X, minMapX_, maxMapX_),
               std::clamp<int64_t>(xy.Y, minMapY_, maxMapY_)};
  // Odd rows are one tile shorter: the cursor never stands beyond a row's last tile.
  if (cursorXY_.Y % 2 == 1) cursorXY_.X = std::min(cursorXY_.X, mapWidth_ - 2);
  makeCursorVisible();
}

void MapView::scrollTo(double dx, double dy) {
  // The last offsets that still fill the view with the area's picture, in whole tiles.
  const double areaWidth = static_cast<double>(maxMapX_ - minMapX_ + 1) * tileWidth_;
  const double areaHeight = static_cast<double>(maxMapY_ - minMapY_ + 1) * tileHeight_;
  // With an area 320 pixels wide, tiles of 8 and a view 320 wide at zoom 2, this gives 4 + 20 * 8
  // = 164. The 160 pixels shown then end at 324, the picture's full width with its extra half
  // tile.
  const double lastDx =
      firstDx_ + std::max(0.0, std::floor((areaWidth - width_ / zoomX_) / tileWidth_)) * tileWidth_;
  // Rounded up, so that the area's last row is shown whole even where the view's height is no
  // multiple of a tile's.
  const double lastDy =
      std::max(0.0, std::ceil((areaHeight - height_ / zoomY_) / tileHeight_)) * tileHeight_;
  // The present offset widens the range. A view already beyond a limit may stay or move back, but
  // is neither pushed further out nor made to jump.
  subimageDx_ = std::clamp(dx, std::min(firstDx_, subimageDx_), std::max(lastDx, subimageDx_));
  subimageDy_ = std::clamp(dy, std::min(0.0, subimageDy_), std::max(lastDy, subimageDy_));
}

void MapView::ScrollBy(int columns, int rows) {
  scrollTo(subimageDx_ + columns * tileWidth_, subimageDy_ + rows * tileHeight_);
}

void MapView::BringIntoView(data::MapCoords xy) {
  // The icon above a tile reaches 5 picture pixels over it; a tile is two picture tiles wide
  // on the screen.
  constexpr double kIconRise = 5;
  const ScreenPoint s = MapCoordsToScreenCoords(xy);
  int columns = 0, rows = 0;
  // The missing distance is rounded up to whole tiles: 20 screen pixels short, with tiles 16 wide
  // on the screen, scrolls two columns.
  if (s.x < x_) columns = -static_cast<int>(std::ceil((x_ - s.x) / (tileWidth_ * zoomX_)));
  if (s.x + tileWidth_ * zoomX_ > x_ + width_) {
    columns = static_cast<int>(
        std::ceil((s.x + tileWidth_ * zoomX_ - x_ - width_) / (tileWidth_ * zoomX_)));
  }
  if (s.y - kIconRise * zoomY_ < y_) {
    rows = -static_cast<int>(std::ceil((y_ - s.y + kIconRise * zoomY_) / (tileHeight_ * zoomY_)));
  }
  // This test comes last, so in a view too low for both the icon and the tile, the tile's lower
  // edge wins.
  if (s.y + tileHeight_ * zoomY_ > y_ + height_) {
    rows = static_cast<int>(
        std::ceil((s.y + tileHeight_ * zoomY_ - y_ - height_) / (tileHeight_ * zoomY_)));
  }
  ScrollBy(columns, rows);
}

void MapView::CenterOn(data::MapCoords xy) {
  const ScreenPoint s = MapCoordsToScreenCoords(xy);
  const double middleX = x_ + (width_ - tileWidth_ * zoomX_) / 2;
  const double middleY = y_ + (height_ - tileHeight_ * zoomY_) / 2;
  // Rounds to the nearest whole tile, so the tile may stand up to half a tile off the middle even
  // where no limit holds the view back.
  ScrollBy(static_cast<int>(std::round((s.x - middleX) / (tileWidth_ * zoomX_))),
           static_cast<int>(std::round((s.y - middleY) / (tileHeight_ * zoomY_))));
}

MapView::Area MapView::VisibleArea() const {
  const data::MapCoords first = data::ToMapCoords(ScreenCoordsToUnitCoords(x_, y_));
  // The view's right and bottom edges are exclusive, so its last pixel lies one before them.
  const data::MapCoords last =
      data::ToMapCoords(ScreenCoordsToUnitCoords(x_ + width_ - 1, y_ + height_ - 1));
  return {first.X, first.Y, last.X, last.Y};
}

MapView::Rect MapView::ScreenRect() const {
  return {static_cast<int>(x_), static_cast<int>(y_), static_cast<int>(width_),
          static_cast<int>(height_)};
}

MapView::Size MapView::TileSizeOnScreen() const {
  return {static_cast<int>(tileWidth_ * zoomX_), static_cast<int>(tileHeight_ * zoomY_)};
}

void MapView::SetIsNight(bool isNight) {
  isNight_ = isNight;
  // The unit sprites keep their own day or night state, which must change together with the map's.
  unitSprites_.SetIsNight(isNight);
}

ScreenPoint MapView::MapCoordsToScreenCoords(data::MapCoords xy) const {
  const platform::Point image = mapDrawer_.MapCoordsToImageCoords(xy);
  // The scroll offset is in picture pixels and is taken off before magnifying. Picture x 28 at
  // offset 4 and zoom 2, in a view at x 8, lands on 24 * 2 + 8 = 56.
  return {(image.x - subimageDx_) * zoomX_ + x_, (image.y - subimageDy_) * zoomY_ + y_};
}

data::UnitCoords MapView::ScreenCoordsToUnitCoords(double screenX, double screenY) const {
  const double imageX = (screenX - x_) / zoomX_ + subimageDx_;
  const double imageY = (screenY - y_) / zoomY_ + subimageDy_;
  // The picture starts at the area's first row, so minMapY_ turns the picture's row into the
  // map's, whose parity is needed next.
  const int64_t row = static_cast<int64_t>(std::floor(imageY / tileHeight_)) + minMapY_;
  const int64_t p = row % 2;
  // Unit positions count in half tiles. Adding half a tile on odd rows lines them up with the even
  // ones, and taking p off afterwards undoes it: with minMapX_ 0 and tiles 8 wide, picture x 28 on
  // an odd row gives (28 + 4) / 8 = 4 and 2 * 4 - 1 = 7.
  const int64_t column =
      static_cast<int64_t>(std::floor(imageX + static_cast<double>(p) * tileWidth_ / 2)) /
      kTileWidth;
  return {2 * column - p + 2 * minMapX_, row};
}

// Judges a tile by its top-left corner alone: one cut by the left or top edge does not count as
// visible, one cut by the right or bottom edge does.
bool MapView::AreMapCoordsVisible(data::MapCoords xy) const {
  const ScreenPoint s = MapCoordsToScreenCoords(xy);
  return AreScreenCoordsVisible(s.x, s.y);
}

bool MapView::AreScreenCoordsVisible(double sx, double sy) const {
  return x_ <= sx && sx < x_ + width_ && y_ <= sy && sy < y_ + height_;
}

const platform::Image& MapView::GetSpriteFromIcon(int icon) {
  if (icon < 0 || icon >= data::kIconCount) Fatalf("icon {} outside 0 to 23", icon);
  // Each image is made once and then stays in its array slot for the view's life. The pointers in
  // shownIcons_ and the references handed to callers rely on that.
  auto& cached = iconImages_[static_cast<size_t>(icon)];
  if (!cached) cached.emplace(icons_.Sprites[static_cast<size_t>(icon)]);
  return *cached;
}

void MapView::drawZoomed(const platform::Image& image, ScreenPoint at,
                         platform::Image& screen) const {
  screen.DrawImage(image,
                   {.scaleX = zoomX_, .scaleY = zoomY_, .translateX = at.x, .translateY = at.y});
}

void MapView::DrawSpriteBetween(const platform::Image& sprite, data::MapCoords xy0,
                                data::MapCoords xy1, double alpha, platform::Image& screen) const {
  // The corners are worked out anew on each call, so a gliding sprite keeps its place on the map
  // when the view scrolls. Between x 100 and 116, alpha 0.25 gives 104.
  const ScreenPoint s0 = MapCoordsToScreenCoords(xy0), s1 = MapCoordsToScreenCoords(xy1);
  drawZoomed(sprite, {s0.x + (s1.x - s0.x) * alpha, s0.y + (s1.y - s0.y) * alpha}, screen);
}

void MapView::ShowIcon(int icon, data::MapCoords xy, double dx, double dy) {
  // A local list is enough, because only pointers to the cached sprites are kept, not the list.
  const int icons[] = {icon};
  ShowAnimatedIcon(icons, xy, dx, dy);
}

void MapView::ShowAnimatedIcon(std::span<const int> icons, data::MapCoords xy, double dx,
                               double dy) {
  shownIcons_.clear();
  for (int icon : icons) shownIcons_.push_back(&GetSpriteFromIcon(icon));
  // Showing an icon starts it at its first frame, even when the same list is shown again.
  iconAnimationStep_ = 0;
  iconXY_ = xy;
  iconDx_ = dx;
  iconDy_ = dy;
}

const platform::Image& MapView::cursorOn(const platform::Image& map) {
  if (!cursorImage_) {
    const platform::Image& icon = GetSpriteFromIcon(0);
    // Icon 0 is doubled in width here, and drawing then applies the view's own zoom on top.
    platform::Image cursor(2 * icon.Width(), icon.Height());
    cursor.DrawImage(icon, {.scaleX = 2});
    cursorImage_.emplace(std::move(cursor));
    cursorLuminance_ = MeanLuminance(*cursorImage_);
  }
  // The brightness of what the cursor covers against its own: too near, and the cursor is
  // drawn in black on a light ground, in white on a dark one.
  const platform::Point corner = mapDrawer_.MapCoordsToImageCoords(cursorXY_);
  // The offsets must match those in Draw, or the brightness would be measured beside the pixels
  // the cursor covers.
  const int ground = MeanLuminanceUnder(*cursorImage_, map, {corner.x - 6, corner.y - 2});
  // With a cursor of brightness 150, ground of 100 is only 50 away and below 128, so the white
  // cursor is used; ground of 60 is 90 away and keeps the icon's own colours.
  if (std::abs(ground - cursorLuminance_) >= kCursorContrast) return *cursorImage_;
  auto& contrasting = ground >= 128 ? darkCursor_ : lightCursor_;
  if (!contrasting) {
    contrasting.emplace(
        Recolored(*cursorImage_, ground >= 128 ? Color{0, 0, 0, 255} : Color{255, 255, 255, 255}));
  }
  return *contrasting;
}

void MapView::makeCursorVisible() {
  const double halfTile = tileWidth_ * zoomX_ / 2;
  // Moves the view one tile per round towards the cursor. It writes the offsets directly, without
  // the limits of scrollTo.
  for (;;) {
    const ScreenPoint c = MapCoordsToScreenCoords(cursorXY_);
    // The middle of the tile's top edge is enough. In the starting view the first tile of an even
    // row has its left half cut off, and no scrolling is wanted for it.
    if (AreScreenCoordsVisible(c.x, c.y) || AreScreenCoordsVisible(c.x + halfTile, c.y)) return;
    if (c.x < x_ - halfTile) subimageDx_ -= tileWidth_;
    if (c.y < y_) subimageDy_ -= tileHeight_;
    if (c.x >= x_ + width_ - tileWidth_ * zoomX_) subimageDx_ += tileWidth_;
    if (c.y >= y_ + height_ - tileHeight_ * zoomY_) subimageDy_ += tileHeight_;
  }
}

void MapView::drawUnits(platform::Image& screen) {
  // A snapshot replaces the game's units entirely and is tested before unitsHidden_, so hiding the
  // units does not hide it.
  if (snapshot_ != nullptr) {
    for (const sim::FlashbackUnit& unit : *snapshot_) {
      const data::MapCoords tile = data::ToMapCoords(unit.XY);
      if (!AreMapCoordsVisible(tile)) continue;
      drawZoomed(unitSprites_.GetSprite(unit.ColorPalette, unit.Type),
                 MapCoordsToScreenCoords(tile), screen);
    }
    return;
  }
  if (unitsHidden_) return;
  for (data::Side side : data::kSides) {
    for (const data::Unit& unit : units_[side]) {
      // Being in the game is not enough: the terrain-type map must also report a unit at the
      // position.
      if (!unit.IsInGame || !terrainTypeMap_.ContainsUnit(unit.XY)) continue;
      const data::MapCoords tile = data::ToMapCoords(unit.XY);
      if (!AreMapCoordsVisible(tile)) continue;
      drawZoomed(GetSpriteForUnit(unit), MapCoordsToScreenCoords(tile), screen);
    }
  }
}

void MapView::Draw(platform::Image& screen) {
  // The map: a sub-image of the picture as wide as the view, magnified; what reaches beyond
  // the view is covered by the screen's frame.
  const platform::Image& map = mapDrawer_.GetMapImage(isNight_);
  const int left = static_cast<int>(std::floor(subimageDx_));
  const int top = static_cast<int>(std::floor(subimageDy_));
  const int right = static_cast<int>(std::floor(subimageDx_ + width_));
  const int bottom = static_cast<int>(std::floor(subimageDy_ + height_));
  drawZoomed(map.SubImage(left, top, right - left, bottom - top), {x_, y_}, screen);

  drawUnits(screen);

  const ScreenPoint c = MapCoordsToScreenCoords(cursorXY_);
  // The offsets are in picture pixels, so at zoom 2 across and 1 down the cursor starts 12 screen
  // pixels left of the tile and 2 above it.
  drawZoomed(cursorOn(map), {c.x - 6 * zoomX_, c.y - 2 * zoomY_}, screen);

  if (!shownIcons_.empty() && AreMapCoordsVisible(iconXY_)) {
    // Each frame lasts four draws and the list repeats: with three icons, step 13 gives 13 / 4 =
    // 3, which is the first one again. The step counts only draws with the tile in view, so the
    // animation pauses while it is scrolled away.
    const size_t frame = static_cast<size_t>(iconAnimationStep_ / 4) % shownIcons_.size();
    const ScreenPoint s = MapCoordsToScreenCoords(iconXY_);
    drawZoomed(*shownIcons_[frame], {s.x + iconDx_ * zoomX_, s.y + iconDy_ * zoomY_}, screen);
    ++iconAnimationStep_;
  }
}

}  // namespace halvorn::ui
