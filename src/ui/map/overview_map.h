#pragma once

#include <functional>
#include <optional>

#include "data/generic.h"
#include "data/map.h"
#include "data/rules.h"
#include "data/units.h"
#include "platform/image.h"
#include "platform/input.h"
#include "ui/map/map_view.h"

namespace halvorn::ui {

// The whole terrain map in miniature, one pixel per tile (water blue, land grey), with the
// visible units as dots that brighten in turn, side by side, the map view's area framed and the
// cursor's tile blinking.
class OverviewMap {
 public:
  using IsUnitVisible = std::function<bool(const data::Unit&)>;

  // Everything given must outlive the overview.
  OverviewMap(const data::Map& terrainMap, const data::Units& units, const data::Generic& generic,
              const data::Data& scenarioData, IsUnitVisible isUnitVisible);

  // Advances the blink by one tick.
  void Update() { cycle_ = (cycle_ + 1) % kCycleLength; }
  // Where the map view stands.
  struct Marks {
    MapView::Area view;
    data::MapCoords cursor;
  };
  void Draw(platform::Image& screen, const platform::DrawOptions& placement, const Marks& marks);
  // The tile under a screen point, for the overview drawn with the placement.
  data::MapCoords TileAt(platform::Point p, const platform::DrawOptions& placement) const;

  int Width() const { return static_cast<int>(terrainMap_.Width); }
  int Height() const { return static_cast<int>(terrainMap_.Height); }
  int Cycle() const { return cycle_; }
  // The luminance of a side's dots in the current tick.
  int Luminance(data::Side side) const;

  static constexpr int kCycleLength = 44;

 private:
  platform::Image makeImage() const;
  void drawMarks(platform::Image& screen, const platform::DrawOptions& placement,
                 const Marks& marks) const;

  std::optional<platform::Image> image_;
  const data::Map& terrainMap_;
  const data::Generic& generic_;
  const data::Data& scenarioData_;
  const data::Units& units_;
  IsUnitVisible isUnitVisible_;
  int cycle_ = 0;
};

}  // namespace halvorn::ui
