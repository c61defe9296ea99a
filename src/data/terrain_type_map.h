#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/coords.h"
#include "data/generic.h"
#include "data/map.h"

namespace halvorn::data {

struct Unit;

// What the movement code sees on a tile: its terrain type, or "blocked" (type 7) where a
// shown unit stands or the tile lies off the map. Shares the disk's map (which the main
// screen may change in place) and its generic data; keeps one unit-presence flag per tile.
class TerrainTypeMap {
 public:
  TerrainTypeMap(std::shared_ptr<const Map> map, std::shared_ptr<const Generic> generic);

  // The queries are inline: the opponent asks them for every hex it looks at.
  bool AreCoordsValid(MapCoords xy) const { return map_->AreCoordsValid(xy); }

  // The terrain type of the tile at xy; 7 for a position off the map.
  int64_t terrainTypeAt(UnitCoords xy) const {
    const int64_t index = flagIndex(xy);
    return index < 0 ? kBlockedTerrainType : typeOfTile(index);
  }
  // 7 when the tile is off the map or a unit is shown on it, else its terrain type.
  int64_t terrainOrUnitTypeAt(UnitCoords xy) const {
    const int64_t index = flagIndex(xy);
    if (index < 0 || units[static_cast<size_t>(index)] != 0) return kBlockedTerrainType;
    return typeOfTile(index);
  }

  // Set, clear and test the unit flag of the tile at xy; off the map they do nothing (the
  // test answers false), since positions from a disk may lie anywhere.
  void ShowUnitAt(UnitCoords xy);
  void HideUnitAt(UnitCoords xy);
  bool ContainsUnit(UnitCoords xy) const {
    const int64_t index = flagIndex(xy);
    return index >= 0 && units[static_cast<size_t>(index)] != 0;
  }

  void showUnit(const Unit& unit);
  void hideUnit(const Unit& unit);
  // Clears the unit flag of every tile.
  void ClearUnitFlags();

 private:
  // The flag index of the tile at xy, or -1 when it is not a tile of the map.
  int64_t flagIndex(UnitCoords xy) const {
    const MapCoords tile = ToMapCoords(xy);
    if (!AreCoordsValid(tile)) return -1;
    const int64_t index = map_->CoordsToIndex(tile);
    return index < static_cast<int64_t>(units.size()) ? index : -1;
  }

  // The terrain type of the tile at a flag index, which is also its index in the map's tiles
  // (as GetTile, a map shorter than its size gives no tile there).
  int64_t typeOfTile(int64_t index) const {
    const std::vector<uint8_t>& tiles = map_->Tiles;
    const size_t i = static_cast<size_t>(index);
    return generic_->TerrainTypeOf(i < tiles.size() ? tiles[i] : kNoTile);
  }

  std::shared_ptr<const Map> map_;
  std::shared_ptr<const Generic> generic_;
  // A byte per tile rather than a bit: the opponent reads them for every hex it looks at.
  std::vector<uint8_t> units;
};

}  // namespace halvorn::data
