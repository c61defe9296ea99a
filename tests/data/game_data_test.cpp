/*
 * Checks the loading of a game disk in its three steps: the files shared by the whole disk, the
 * files of one scenario, and the stricter load that also refuses a scenario that could not be
 * played. Every test starts from MinimalDisk, a small disk that loads, and the failing cases
 * damage one file of it, so the expected message can come from that file alone.
 */
#include "data/game_data.h"

#include <gtest/gtest.h>

#include "support/memory_disk.h"

namespace halvorn::data {
namespace {

using testing::Bytes;
using testing::MinimalDisk;

TEST(LoadGameData, ReadsEveryDiskWideFile) {
  auto disk = MinimalDisk();
  auto game = LoadGameData(disk);
  ASSERT_TRUE(game) << game.error().message;
  EXPECT_EQ(game->Game, 0);
  ASSERT_EQ(game->Scenarios.size(), 1u);
  EXPECT_EQ(game->Scenarios[0].FilePrefix, "DDAY");
  EXPECT_EQ(game->Map->Width, 64);
  EXPECT_EQ(game->TerrainTypeMap.terrainTypeAt({0, 0}), 1);
  EXPECT_FALSE(game->TerrainTypeMap.ContainsUnit({0, 0}));

  // The terrain-type map sees changes the main screen makes to the shared map.
  game->Map->SetTile({0, 0}, 1);
  EXPECT_EQ(game->TerrainTypeMap.terrainTypeAt({0, 0}), 5);
}

// The cases follow the order of the load. A step adds its own prefix, such as "error loading map",
// to the reader's message, and the later files are intact in each case, so the text shows where
// the load stopped.
TEST(LoadGameData, EachStepWrapsItsErrorAndTheFirstEndsTheLoad) {
  struct Case {
    const char* file;
    Bytes bytes;  // empty: the file is removed
    const char* message;
  };
  const Case cases[] = {
      {"DDAY.SCN", {}, "error detecting game, no game files found"},
      {"DDAY.SCN",
       {'A', 0x9B, 'B'},
       "error loading scenarios, cannot parse scenario file DDAY.SCN (expected 11 segments, got "
       "2)"},
      {"FLAG.FNT", {}, "error loading sprites, cannot read FLAG.FNT file (file does not exist)"},
      {"WAR.PIC", Bytes(16, 0), "error loading icons, unexpected number of icons 1, expected 24"},
      {"MERIDOX.MAP", Bytes(100, 0),
       "error loading map, cannot parse MERIDOX.MAP file (unexpected EOF)"},
      {"GENERIC.DTA",
       {},
       "error loading generic, cannot read GENERIC.DTA file (file does not exist)"},
      {"HEXES.DTA", Bytes(255, 0), "error loading hexes, unexpected EOF"},
  };
  for (const auto& c : cases) {
    // A fresh disk for each case keeps the damage of one from reaching the next, where an earlier
    // step would fail first and hide the expected message.
    auto disk = MinimalDisk();
    if (c.bytes.empty()) {
      disk.Remove(c.file);
    } else {
      disk.Set(c.file, c.bytes);
    }
    auto game = LoadGameData(disk);
    ASSERT_FALSE(game) << c.file;
    EXPECT_EQ(game.error().message, c.message);
  }
}

TEST(LoadScenarioData, ReadsTheFiveFilesOfAScenario) {
  auto disk = MinimalDisk();
  auto scenario = LoadScenarioData(disk, "DDAY");
  ASSERT_TRUE(scenario) << scenario.error().message;
  ASSERT_EQ(scenario->Variants.size(), 1u);
  EXPECT_EQ(scenario->Variants[0].LengthInDays, 10);
  EXPECT_EQ(scenario->Data.UnitTypes, std::vector<std::string>{"I"});
  EXPECT_EQ(scenario->Units[kSide0].size(), 64u);
  EXPECT_EQ(scenario->Units[kSide1][0].TypeName, "I");
  EXPECT_EQ(scenario->Generals[1].size(), 8u);
  EXPECT_TRUE(scenario->Terrain.Cities.empty());
}

TEST(LoadScenarioData, ErrorsComeUnwrappedFromTheReaders) {
  auto disk = MinimalDisk();
  EXPECT_EQ(LoadScenarioData(disk, "NOWHERE").error().message,
            "cannot infer game from the file prefix: NOWHERE");
  disk.Remove("DDAY.UNI");
  EXPECT_EQ(LoadScenarioData(disk, "DDAY").error().message,
            "cannot read units file DDAY.UNI (file does not exist)");
}

TEST(LoadPlayableScenario, RefusesWhatWouldStopAGameOfIt) {
  struct Case {
    const char* file;
    // Pairs of offset and new value, written over the file's own bytes. An empty list leaves the
    // file present with no bytes, unlike the table above, where empty bytes remove the file.
    std::vector<std::pair<size_t, uint8_t>> bytes;
    const char* message;
  };
  // A units record is 16 bytes after the file's two leading ones; side 0's 34th is record 33.
  const size_t unit33 = 2 + 33 * 16;
  // The patch case writes three bytes at 448 + 3: day 4, rules byte 168, new value 0. In the units
  // cases the record starts at 2 + 33 * 16 = 530; its byte 0 is 0x80 for a unit in the game, bytes
  // 1 and 2 are x and y, and byte 11 makes it due to arrive.
  const Case cases[] = {
      // Rules byte 168 holds the minutes of a tick.
      {"DDAY.DTA", {{168, 0}}, "cannot play scenario DDAY (the rules give a tick of 0 minutes)"},
      {"DDAY.DTA",
       {{448 + 3, 4}, {448 + 4, 168}, {448 + 5, 0}},
       "cannot play scenario DDAY (the rules patch of day 4 gives a tick of 0 minutes)"},
      {"DDAY.UNI",
       {{unit33, 0x80}, {unit33 + 1, 255}, {unit33 + 2, 255}},
       "cannot play scenario DDAY (unit 33 of side 0 stands off the map at (255, 255))"},
      // Out of the game, but due to arrive in a half-day.
      {"DDAY.UNI",
       {{unit33 + 1, 255}, {unit33 + 11, 1}},
       "cannot play scenario DDAY (unit 33 of side 0 stands off the map at (255, 0))"},
      {"DDAY.VAR", {}, "cannot play scenario DDAY (it has no variants)"},
  };
  {
    // The undamaged disk has to load first; otherwise the refusals below could come from the disk
    // and not from the changed bytes.
    auto disk = MinimalDisk();
    auto gameData = LoadGameData(disk);
    ASSERT_TRUE(gameData);
    ASSERT_TRUE(LoadPlayableScenario(disk, *gameData, "DDAY"));
  }
  for (const Case& c : cases) {
    auto disk = MinimalDisk();
    Bytes file = c.bytes.empty() ? Bytes{} : *disk.ReadFile(c.file);
    for (auto [offset, value] : c.bytes) file[offset] = value;
    disk.Set(c.file, file);
    // The disk-wide load still succeeds with each of these changes, so the refusal belongs to the
    // scenario load.
    auto gameData = LoadGameData(disk);
    ASSERT_TRUE(gameData);
    auto scenario = LoadPlayableScenario(disk, *gameData, "DDAY");
    ASSERT_FALSE(scenario) << c.message;
    EXPECT_EQ(scenario.error().message, c.message);
  }
}

}  // namespace
}  // namespace halvorn::data
