/*
 * Builds the picture of the map's area out of coloured terrain tiles. The first request for day or
 * night walks the area row by row, splits each map byte into tile number and colour scheme, and
 * keeps the finished picture. The coloured tiles have a cache of their own.
 */
#include "ui/map/map_drawer.h"

#include "ui/map/colored_image.h"

namespace halvorn::ui {

MapDrawer::MapDrawer(std::shared_ptr<const data::Map> terrainMap, int minX, int minY, int maxX,
                     int maxY, const data::Sprites& sprites, data::ColorSchemes& colors)
    : terrainMap_(std::move(terrainMap)),
      minX_(minX),
      minY_(minY),
      maxX_(maxX),
      maxY_(maxY),
      sprites_(sprites),
      colors_(colors),
      tileWidth_(sprites.TerrainTiles[0].Width()),
      tileHeight_(sprites.TerrainTiles[0].Height()) {}

const platform::Image& MapDrawer::GetMapImage(bool isNight) {
  auto& image = images_[isNight ? 1 : 0];
  if (!image) image.emplace(drawMapImage(isNight));
  return *image;
}

platform::Point MapDrawer::MapCoordsToImageCoords(data::MapCoords xy) const {
  const int x = static_cast<int>(xy.X), y = static_cast<int>(xy.Y);
  // Parity is that of the map's row, not of the row within the area. With tiles 8 wide and minX 0,
  // tile (3, 1) starts at 24 + 4 = 28.
  return {(x - minX_) * tileWidth_ + tileWidth_ * (y % 2) / 2, (y - minY_) * tileHeight_};
}

platform::Image MapDrawer::drawMapImage(bool isNight) {
  // The extra half tile makes room for the shifted odd rows.
  platform::Image image((maxX_ - minX_ + 1) * tileWidth_ + tileWidth_ / 2,
                        (maxY_ - minY_ + 1) * tileHeight_);
  image.Fill(colors_.GetMapBackgroundColor(isNight));
  const data::Map& map = *terrainMap_;
  for (int64_t y = minY_; y <= maxY_ && y < map.Height; ++y) {
    // Odd rows hold one tile fewer.
    for (int64_t x = minX_; x <= maxX_ && x < map.Width - y % 2; ++x) {
      const uint8_t tile = map.GetTile({x, y});
      // The low six bits are the number, the top two the scheme: 133 is tile 5 in scheme 2.
      const int number = tile & 63;
      // A number without a tile image leaves the background showing.
      if (number >= data::kTerrainTileCount) continue;
      const platform::Point at = MapCoordsToImageCoords({x, y});
      image.DrawImage(
          tileImage(isNight, tile >> 6, number),
          {.translateX = static_cast<double>(at.x), .translateY = static_cast<double>(at.y)});
    }
  }
  return image;
}

const platform::Image& MapDrawer::tileImage(bool isNight, int scheme, int number) {
  auto& cached =
      tileImages_[isNight ? 1 : 0][static_cast<size_t>(scheme)][static_cast<size_t>(number)];
  if (!cached) {
    cached.emplace(
        ColoredImage(sprites_.TerrainTiles[static_cast<size_t>(number)], colors_, scheme, isNight));
  }
  return *cached;
}

}  // namespace halvorn::ui
