/*
 * Checks the map and the two tables read beside it, from GENERIC.DTA and HEXES.DTA. The map tests
 * work on rows parsed from memory, then on files written to a temporary folder and read through
 * HostDirectory. Byte patterns that depend on position make a value taken from the wrong offset
 * show, and the failing cases fix the exact message for missing and short files.
 */
#include "data/map.h"

#include <gtest/gtest.h>

#include "atr/host_directory.h"
#include "data/generic.h"
#include "data/hexes.h"
#include "support/temp_dir.h"

namespace halvorn::data {
namespace {

// Even rows have 64 tiles and odd rows 63: 32 * 64 + 32 * 63 = 4064.
constexpr size_t kRowsSize = 4064;

// Map rows whose byte at index i is i mod 251, so every position reads differently nearby.
std::vector<uint8_t> Rows(size_t size = kRowsSize) {
  std::vector<uint8_t> rows(size);
  for (size_t i = 0; i < size; ++i) rows[i] = static_cast<uint8_t>(i % 251);
  return rows;
}

Map TestMap() {
  auto map = ParseMap(Rows(), 64, 64);
  // A function that returns a value cannot use ASSERT, so a failed parse is recorded here and the
  // test goes on with an empty map.
  EXPECT_TRUE(map) << map.error().message;
  return map ? *map : Map{};
}

TEST(Map, IndexAndValidCoordinatesFollowTheShortOddRows) {
  Map map = TestMap();
  struct Case {
    MapCoords xy;
    int64_t index;
    bool valid;
  };
  // The index is y * 64 - y / 2 + x and is computed even for coordinates that are not valid. (63,
  // 1) is past the end of its short row and gives 127, the same as (0, 2), so an index within the
  // tiles does not prove that the coordinates are valid.
  const Case cases[] = {
      {{0, 0}, 0, true},     {{63, 0}, 63, true},   {{0, 1}, 64, true},     {{62, 1}, 126, true},
      {{63, 1}, 127, false}, {{0, 2}, 127, true},   {{62, 63}, 4063, true}, {{63, 63}, 4064, false},
      {{-1, 0}, -1, false},  {{0, -1}, -64, false}, {{0, 64}, 4064, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map.CoordsToIndex(c.xy), c.index) << c.xy.X << "," << c.xy.Y;
    EXPECT_EQ(map.AreCoordsValid(c.xy), c.valid) << c.xy.X << "," << c.xy.Y;
  }
}

TEST(Map, TilesOutsideTheStoredMapReadAs255AndIgnoreWrites) {
  Map map = TestMap();
  EXPECT_EQ(map.GetTile({0, 1}), 64);
  EXPECT_EQ(map.GetTile({62, 63}), 4063 % 251);
  // Reading checks the index and not the coordinates: (63, 1) runs on into the next row, while
  // (63, 63) gives 4064, one past the last tile, and reads as no tile.
  EXPECT_EQ(map.GetTile({63, 1}), map.GetTile({0, 2}));
  EXPECT_EQ(map.GetTile({-1, 0}), kNoTile);
  EXPECT_EQ(map.GetTile({63, 63}), kNoTile);

  const auto before = map.Tiles;
  map.SetTile({63, 63}, 12);
  map.SetTile({-1, 0}, 12);
  map.setTileAtIndex(4064, 12);
  EXPECT_EQ(map.Tiles, before);
  map.SetTile({5, 5}, 0xCA);
  EXPECT_EQ(map.GetTile({5, 5}), 0xCA);
  map.setTileAtIndex(4063, 10);
  EXPECT_EQ(map.GetTile({62, 63}), 10);
}

TEST(ReadMap, SkipsTwoBytesOrUnpacksAndNeedsEveryRow) {
  // Games 0 and 1 store the rows plainly after two leading bytes, so 4066 bytes are needed; 4065
  // leave one tile missing, and a byte too many is ignored. Game 2 is packed, and what the packed
  // body does not reach stays zero.
  auto plain = Rows(kRowsSize + 2);
  auto tooShort = Rows(kRowsSize + 1);
  // Packed: expected size 15 * 256 + 223 + 1 = 4064, the body three literals.
  const std::vector<uint8_t> packed = {0xFF, 0, 0, 223, 15, 7, 8, 9};
  struct Case {
    std::vector<uint8_t> file;
    Game game;
    Result<std::vector<uint8_t>> terrain;
  };
  auto expectedPacked = std::vector<uint8_t>(kRowsSize, 0);
  expectedPacked[0] = 7, expectedPacked[1] = 8, expectedPacked[2] = 9;
  auto withTrailer = plain;
  withTrailer.push_back(1);
  const Case cases[] = {
      {plain, 0, std::vector<uint8_t>(plain.begin() + 2, plain.end())},
      {withTrailer, 1, std::vector<uint8_t>(plain.begin() + 2, plain.end())},
      {packed, 2, expectedPacked},
      {tooShort, 1, Errorf("cannot parse MERIDOX.MAP file (unexpected EOF)")},
      {{1, 2}, 0, Errorf("cannot parse MERIDOX.MAP file (EOF)")},
      {{1}, 0, Errorf("cannot parse MERIDOX.MAP file (shorter than its 2 leading bytes)")},
      {{0xFF, 0, 0}, 2, Errorf("unexpected EOF")},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    dir.write("MERIDOX.MAP", c.file);
    auto map = ReadMap(atr::HostDirectory(dir.path()), c.game);
    if (!c.terrain) {
      EXPECT_EQ(map.error(), c.terrain.error());
      continue;
    }
    ASSERT_TRUE(map) << map.error().message;
    EXPECT_EQ(map->Width, 64);
    EXPECT_EQ(map->Height, 64);
    EXPECT_EQ(map->Tiles, *c.terrain);
  }
  testing::TempDir empty;
  EXPECT_EQ(ReadMap(atr::HostDirectory(empty.path()), 0).error().message,
            "cannot read MERIDOX.MAP file (file does not exist)");
}

TEST(Generic, TakesBytes60To63AndTheGamesTerrainTypes) {
  std::vector<uint8_t> file(250, 0);
  // Bytes 59 and 64 hold other values than their neighbours, so a range that starts or ends one
  // byte off would fail.
  file[59] = 1, file[60] = 0x6A, file[61] = 2, file[62] = 3, file[63] = 0xFF, file[64] = 5;
  testing::TempDir dir;
  dir.write("GENERIC.DTA", file);
  atr::HostDirectory disk(dir.path());
  auto generic = ReadGeneric(disk, 1);
  ASSERT_TRUE(generic) << generic.error().message;
  EXPECT_EQ(generic->Data60, (std::array<int64_t, 4>{0x6A, 2, 3, 0xFF}));
  EXPECT_EQ(generic->TerrainTypes[8], 0);
  EXPECT_EQ(generic->TerrainTypes[47], 5);

  struct Case {
    Game game;
    uint8_t tile;
    int64_t type;
  };
  // One file serves all three games, yet tile 47 is type 3 in game 0 and type 5 in the others, so
  // the types follow the game number. The top two bits of a tile are ignored: 0xC0 | 47 counts as
  // 47. Tiles from 48 up to 63 give 7.
  const Case cases[] = {
      {0, 0, 2}, {0, 7, 6},  {0, 47, 3}, {1, 8, 0},  {1, 47, 5}, {1, 0xC0 | 47, 5},
      {2, 0, 1}, {2, 41, 3}, {2, 47, 5}, {2, 48, 7}, {0, 63, 7}, {1, 0x40 | 50, 7},
  };
  for (const auto& c : cases) {
    auto g = ReadGeneric(disk, c.game);
    ASSERT_TRUE(g) << g.error().message;
    EXPECT_EQ(g->TerrainTypeOf(c.tile), c.type) << c.game << " " << int{c.tile};
  }
}

TEST(Generic, Failures) {
  testing::TempDir dir;
  atr::HostDirectory disk(dir.path());
  EXPECT_EQ(ReadGeneric(disk, 0).error().message,
            "cannot read GENERIC.DTA file (file does not exist)");
  dir.write("GENERIC.DTA", std::vector<uint8_t>(249, 0));
  EXPECT_EQ(ReadGeneric(disk, 0).error().message, "unexpected EOF");
  dir.write("GENERIC.DTA", std::vector<uint8_t>{});
  EXPECT_EQ(ReadGeneric(disk, 0).error().message, "EOF");
  dir.write("GENERIC.DTA", std::vector<uint8_t>(250, 0));
  // The file has to be complete by now, or its own error could come in place of the unknown game.
  EXPECT_EQ(ReadGeneric(disk, 3).error().message, "unknown game 3");
  EXPECT_EQ(ReadGeneric(disk, -1).error().message, "unknown game -1");
}

TEST(Hexes, FourSignedTablesFilledRowByRow) {
  std::vector<uint8_t> file(256);
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i);
  file[0] = 0xFF;
  testing::TempDir dir;
  dir.write("HEXES.DTA", file);
  atr::HostDirectory disk(dir.path());
  auto hexes = ReadHexes(disk);
  ASSERT_TRUE(hexes) << hexes.error().message;
  EXPECT_EQ(hexes->Arr0[0][0], -1);
  // Each table has rows of 8, so [2][3] is byte 2 * 8 + 3 = 19, and the tables start 48 bytes
  // apart. Bytes are signed: 144 reads as 144 - 256 = -112.
  EXPECT_EQ(hexes->Arr0[2][3], 19);
  EXPECT_EQ(hexes->Arr48[1][2], 58);
  EXPECT_EQ(hexes->Arr96[0][0], 96);
  EXPECT_EQ(hexes->Arr144[0][0], -112);
  EXPECT_EQ(hexes->Arr144[5][7], 191 - 256);

  // The four tables end at byte 191, but the file must still have all 256 bytes.
  dir.write("HEXES.DTA", std::vector<uint8_t>(255, 0));
  EXPECT_EQ(ReadHexes(disk).error().message, "unexpected EOF");
  testing::TempDir empty;
  EXPECT_EQ(ReadHexes(atr::HostDirectory(empty.path())).error().message,
            "cannot read HEXES.DTA file (file does not exist)");
}

}  // namespace
}  // namespace halvorn::data
