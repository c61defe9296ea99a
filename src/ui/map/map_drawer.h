#pragma once

#include <array>
#include <memory>
#include <optional>

#include "data/color_schemes.h"
#include "data/coords.h"
#include "data/map.h"
#include "data/sprites.h"
#include "platform/image.h"
#include "platform/input.h"

namespace halvorn::ui {

// Renders the scenario's area of the terrain map, tile by tile, into one picture by day and one
// by night, each on its first request, and keeps them for the game: later changes of the map's
// tile bytes are not shown. Every coloured tile is made once.
class MapDrawer {
 public:
  // The area is given by inclusive bounds in map coordinates. The sprites and the colours must
  // outlive the drawer.
  MapDrawer(std::shared_ptr<const data::Map> terrainMap, int minX, int minY, int maxX, int maxY,
            const data::Sprites& sprites, data::ColorSchemes& colors);

  const platform::Image& GetMapImage(bool isNight);
  // The top-left pixel of a tile in the map picture; odd rows are shifted right by half a tile.
  platform::Point MapCoordsToImageCoords(data::MapCoords xy) const;

 private:
  platform::Image drawMapImage(bool isNight);
  const platform::Image& tileImage(bool isNight, int scheme, int number);

  std::shared_ptr<const data::Map> terrainMap_;
  int minX_, minY_, maxX_, maxY_;
  const data::Sprites& sprites_;
  data::ColorSchemes& colors_;
  int tileWidth_, tileHeight_;
  std::array<std::optional<platform::Image>, 2> images_;
  std::array<std::array<std::array<std::optional<platform::Image>, data::kTerrainTileCount>, 4>, 2>
      tileImages_;
};

}  // namespace halvorn::ui
