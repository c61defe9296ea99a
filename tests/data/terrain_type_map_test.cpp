#include "data/terrain_type_map.h"

#include <gtest/gtest.h>

#include "data/units.h"

namespace halvorn::data {
namespace {

// A game-0 map of plain tiles (tile 2, terrain type 1) with a forest tile (tile 1, type 5) at
// map position (3, 2) and a tile number without terrain (50) at (4, 2).
TerrainTypeMap MakeTerrainTypeMap() {
  std::vector<uint8_t> rows(4064, 2);
  auto map = std::make_shared<Map>(*ParseMap(rows, 64, 64));
  map->SetTile({3, 2}, 0x40 | 1);  // the colour bits do not change the terrain
  map->SetTile({4, 2}, 50);
  std::vector<uint8_t> genericBytes(250, 0);
  ByteReader reader(genericBytes);
  auto generic = std::make_shared<Generic>(*ParseGeneric(reader, 0));
  return TerrainTypeMap(map, generic);
}

TEST(TerrainTypeMap, AnswersTerrainAndBlocksOffMapAndUnknownTiles) {
  auto types = MakeTerrainTypeMap();
  EXPECT_EQ(types.terrainTypeAt({6, 2}), 5);
  EXPECT_EQ(types.terrainTypeAt({7, 2}), 5);  // odd X of an even row: same tile
  EXPECT_EQ(types.terrainTypeAt({0, 0}), 1);
  EXPECT_EQ(types.terrainTypeAt({8, 2}), 7);
  EXPECT_TRUE(types.AreCoordsValid({63, 0}));
  EXPECT_FALSE(types.AreCoordsValid({63, 1}));
  // One past the short odd row, and off every edge.
  for (UnitCoords off : {UnitCoords{127, 1}, UnitCoords{-1, 0}, UnitCoords{0, -1},
                         UnitCoords{0, 64}, UnitCoords{128, 0}}) {
    EXPECT_EQ(types.terrainOrUnitTypeAt(off), 7) << off.X << "," << off.Y;
    EXPECT_EQ(types.terrainTypeAt(off), 7) << off.X << "," << off.Y;
  }
}

TEST(TerrainTypeMap, ShownUnitsBlockTheirTileAndOffMapPositionsAreIgnored) {
  auto types = MakeTerrainTypeMap();
  Unit unit;
  unit.XY = {6, 2};
  types.showUnit(unit);
  EXPECT_TRUE(types.ContainsUnit({6, 2}));
  EXPECT_EQ(types.terrainOrUnitTypeAt({6, 2}), 7);
  EXPECT_EQ(types.terrainTypeAt({6, 2}), 5);
  types.hideUnit(unit);
  EXPECT_FALSE(types.ContainsUnit({6, 2}));
  EXPECT_EQ(types.terrainOrUnitTypeAt({6, 2}), 5);

  types.ShowUnitAt({-4, 70});
  EXPECT_FALSE(types.ContainsUnit({-4, 70}));
  types.ShowUnitAt({127, 1});  // would alias the first tile of row 2
  EXPECT_FALSE(types.ContainsUnit({0, 2}));
}

}  // namespace
}  // namespace halvorn::data
