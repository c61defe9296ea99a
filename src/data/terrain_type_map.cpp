/*
 * Sets and clears the flags that make a tile look blocked. A tile has one flag and no count, so
 * hiding one unit clears it for any other unit shown there.
 */
#include "data/terrain_type_map.h"

#include "data/units.h"

namespace halvorn::data {

// The size is taken from map_, since the parameter map has been moved from by then.
TerrainTypeMap::TerrainTypeMap(std::shared_ptr<const Map> map,
                               std::shared_ptr<const Generic> generic)
    : map_(std::move(map)),
      generic_(std::move(generic)),
      units(static_cast<size_t>(map_->Width * map_->Height), 0) {}

void TerrainTypeMap::ShowUnitAt(UnitCoords xy) {
  if (int64_t index = flagIndex(xy); index >= 0) units[static_cast<size_t>(index)] = 1;
}

void TerrainTypeMap::HideUnitAt(UnitCoords xy) {
  if (int64_t index = flagIndex(xy); index >= 0) units[static_cast<size_t>(index)] = 0;
}

void TerrainTypeMap::showUnit(const Unit& unit) {
  ShowUnitAt(unit.XY);
}
void TerrainTypeMap::hideUnit(const Unit& unit) {
  HideUnitAt(unit.XY);
}

void TerrainTypeMap::ClearUnitFlags() {
  units.assign(units.size(), 0);
}

}  // namespace halvorn::data
