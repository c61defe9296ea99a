/*
 * Builds a miniature of the terrain and draws it with unit dots, a frame and a cursor. Draw makes
 * the terrain image on its first call, keeps it in image_, writes the visible units' dots into it,
 * puts it on the screen and has drawMarks paint on top. The tick counter cycle_ drives both the
 * dots' brightness and the cursor's blink. TileAt inverts the same placement to turn a screen
 * point back into a tile.
 */
#include "ui/map/overview_map.h"

#include <cmath>

#include "data/palette.h"

namespace halvorn::ui {

namespace {

constexpr int64_t kWaterClass = 6;
constexpr int kFullLuminance = 11;
constexpr int kCursorBlink = 22;  // ticks of the cursor's blink, shown the first half

}  // namespace

OverviewMap::OverviewMap(const data::Map& terrainMap, const data::Units& units,
                         const data::Generic& generic, const data::Data& scenarioData,
                         IsUnitVisible isUnitVisible)
    : terrainMap_(terrainMap),
      generic_(generic),
      scenarioData_(scenarioData),
      units_(units),
      isUnitVisible_(std::move(isUnitVisible)) {}

int OverviewMap::Luminance(data::Side side) const {
  // Ticks 0 to 21 raise side 0 from 0 to 10 while the other side stays at 11; ticks 22 to 43 swap
  // the roles. Halving holds each step for two ticks: tick 30 gives 30 / 2 - 11 = 4.
  const int rising = cycle_ > 21 ? cycle_ / 2 - 11 : cycle_ / 2;
  const bool sideZeroRises = cycle_ <= 21;
  return (side == data::kSide0) == sideZeroRises ? rising : kFullLuminance;
}

platform::Image OverviewMap::makeImage() const {
  platform::Image image(Width(), Height());
  image.Fill(data::PaletteColor(data::kColorOverviewLand));
  for (int64_t y = 0; y < terrainMap_.Height; ++y) {
    // Odd rows hold one tile fewer, so their last pixel keeps the land colour.
    for (int64_t x = 0; x < terrainMap_.Width - y % 2; ++x) {
      const int64_t type = generic_.TerrainTypeOf(terrainMap_.GetTile({x, y}));
      const size_t byte = static_cast<size_t>(type / 2);
      // Type -1 halves to byte 0, so the sign needs its own test beside the size check.
      if (type < 0 || byte >= generic_.Data60.size()) continue;
      const int64_t value = generic_.Data60[byte];
      // Two classes share a byte, the even type in the high half: type 5 reads the low four bits
      // of byte 2.
      const int64_t terrainClass = type % 2 == 1 ? value & 15 : (value >> 4) & 15;
      if (terrainClass == kWaterClass) {
        image.Set(static_cast<int>(x), static_cast<int>(y),
                  data::PaletteColor(data::kColorOverviewWater));
      }
    }
  }
  return image;
}

data::MapCoords OverviewMap::TileAt(platform::Point p,
                                    const platform::DrawOptions& placement) const {
  // Rounding down sends a point just left of the image to -1, where truncation would give tile 0.
  // The result isn't clamped to the map.
  return {static_cast<int64_t>(std::floor((p.x - placement.translateX) / placement.scaleX)),
          static_cast<int64_t>(std::floor((p.y - placement.translateY) / placement.scaleY))};
}

void OverviewMap::drawMarks(platform::Image& screen, const platform::DrawOptions& placement,
                            const Marks& marks) const {
  const auto screenX = [&](int64_t x) {
    return static_cast<int>(std::floor(placement.translateX + x * placement.scaleX));
  };
  const auto screenY = [&](int64_t y) {
    return static_cast<int>(std::floor(placement.translateY + y * placement.scaleY));
  };
  // The frame runs just outside the view's tiles.
  const Color frame = data::PaletteColor(data::kColorBlack);
  // With scale 4, no offset and a view of columns 2 to 5, the tiles cover pixels 8 to 23 and the
  // frame lies at 7 and 24.
  const int left = screenX(marks.view.minX) - 1, right = screenX(marks.view.maxX + 1);
  const int top = screenY(marks.view.minY) - 1, bottom = screenY(marks.view.maxY + 1);
  for (int x = left; x <= right; ++x) {
    screen.Set(x, top, frame);
    screen.Set(x, bottom, frame);
  }
  for (int y = top; y <= bottom; ++y) {
    screen.Set(left, y, frame);
    screen.Set(right, y, frame);
  }
  // The cursor's tile blinks black.
  if (cycle_ % kCursorBlink >= kCursorBlink / 2) return;
  // Ending where the next tile starts leaves no gaps at fractional scales: at 1.5, tile 1 fills
  // pixels 1 and 2.
  for (int y = screenY(marks.cursor.Y); y < screenY(marks.cursor.Y + 1); ++y) {
    for (int x = screenX(marks.cursor.X); x < screenX(marks.cursor.X + 1); ++x) {
      screen.Set(x, y, frame);
    }
  }
}

void OverviewMap::Draw(platform::Image& screen, const platform::DrawOptions& placement,
                       const Marks& marks) {
  if (!image_) image_.emplace(makeImage());
  for (data::Side side : data::kSides) {
    // The side colour is a hue: its low four bits.
    const int color =
        static_cast<int>(scenarioData_.SideColor[side.Index()] & 15) * 16 + Luminance(side);
    for (const data::Unit& unit : units_[side]) {
      if (!isUnitVisible_(unit)) continue;
      const data::MapCoords xy = data::ToMapCoords(unit.XY);
      if (xy.X >= 0 && xy.X < Width() && xy.Y >= 0 && xy.Y < Height()) {
        image_->Set(static_cast<int>(xy.X), static_cast<int>(xy.Y), data::PaletteColor(color));
      }
    }
  }
  screen.DrawImage(*image_, placement);
  drawMarks(screen, placement, marks);
}

}  // namespace halvorn::ui
