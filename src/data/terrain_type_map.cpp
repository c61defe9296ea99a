#include "data/terrain_type_map.h"

#include "data/units.h"

namespace halvorn::data {

TerrainTypeMap::TerrainTypeMap(std::shared_ptr<const Map> map,
                               std::shared_ptr<const Generic> generic)
    : map_(std::move(map)),
      generic_(std::move(generic)),
      units(static_cast<size_t>(map_->Width * map_->Height), false) {}

bool TerrainTypeMap::AreCoordsValid(MapCoords xy) const {
  return map_->AreCoordsValid(xy);
}

int64_t TerrainTypeMap::flagIndex(UnitCoords xy) const {
  MapCoords tile = ToMapCoords(xy);
  if (!AreCoordsValid(tile)) return -1;
  int64_t index = map_->CoordsToIndex(tile);
  return index < static_cast<int64_t>(units.size()) ? index : -1;
}

int64_t TerrainTypeMap::terrainTypeAt(UnitCoords xy) const {
  if (flagIndex(xy) < 0) return kBlockedTerrainType;
  return generic_->TerrainTypeOf(map_->GetTile(ToMapCoords(xy)));
}

int64_t TerrainTypeMap::terrainOrUnitTypeAt(UnitCoords xy) const {
  return ContainsUnit(xy) ? kBlockedTerrainType : terrainTypeAt(xy);
}

void TerrainTypeMap::ShowUnitAt(UnitCoords xy) {
  if (int64_t index = flagIndex(xy); index >= 0) units[static_cast<size_t>(index)] = true;
}

void TerrainTypeMap::HideUnitAt(UnitCoords xy) {
  if (int64_t index = flagIndex(xy); index >= 0) units[static_cast<size_t>(index)] = false;
}

bool TerrainTypeMap::ContainsUnit(UnitCoords xy) const {
  int64_t index = flagIndex(xy);
  return index >= 0 && units[static_cast<size_t>(index)];
}

void TerrainTypeMap::showUnit(const Unit& unit) {
  ShowUnitAt(unit.XY);
}
void TerrainTypeMap::hideUnit(const Unit& unit) {
  HideUnitAt(unit.XY);
}

void TerrainTypeMap::ClearUnitFlags() {
  units.assign(units.size(), false);
}

}  // namespace halvorn::data
