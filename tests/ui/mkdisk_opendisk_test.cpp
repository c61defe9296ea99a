#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "atr/open_disk.h"
#include "data/coords.h"
#include "data/game_data.h"
#include "mkdisk/disk.h"
#include "support/memory_disk.h"
#include "support/temp_dir.h"
#include "ui/map/map_view.h"

namespace halvorn::mkdisk {
namespace {

using data::kSide0;

// The open disk's own sources: each game that has them builds, and the engine loads the disk
// and every scenario on it, from the image and from the directory.
class OpenDiskSources : public ::testing::TestWithParam<data::Game> {
 protected:
  const std::filesystem::path sources_ = HALVORN_OPENDISK_DIR;

  void SetUp() override {
    if (!std::filesystem::exists(sources_ / fmt::format("game{}", GetParam()) / "disk.txt")) {
      GTEST_SKIP() << "no sources for game " << GetParam() << " yet";
    }
  }
};

TEST_P(OpenDiskSources, BuildsAndLoadsEveryScenario) {
  const data::Game game = GetParam();
  auto files = BuildDisk(sources_, game);
  ASSERT_TRUE(files) << files.error().message;
  testing::TempDir out;
  ASSERT_TRUE(WriteDisk(*files, out.path(), game));

  for (const auto& name : {fmt::format("game{}", game), fmt::format("game{}.atr", game)}) {
    SCOPED_TRACE(name);
    auto disk = atr::OpenDisk((out.path() / name).string());
    ASSERT_TRUE(disk) << disk.error().message;
    auto gameData = data::LoadGameData(**disk);
    ASSERT_TRUE(gameData) << gameData.error().message;
    EXPECT_EQ(gameData->Game, game);
    EXPECT_GE(gameData->Scenarios.size(), 1u);
    for (const auto& scenario : gameData->Scenarios) {
      auto loaded = data::LoadScenarioData(**disk, scenario.FilePrefix);
      EXPECT_TRUE(loaded) << scenario.FilePrefix << ": " << loaded.error().message;
    }
  }
}

// The main screen opens on its map view (8, 72, 320 x 152 on the screen) with the cursor at
// column MinX + 10, row MinY + 9 of the playing area. In every variant some of side 0's units
// stand in that first view, the middle of their tile showing, so the player starts on his own
// forces. A unit of a variant's bit is left out of that variant, as the game leaves it out.
TEST_P(OpenDiskSources, EveryScenarioOpensOnUnitsOfSideZero) {
  auto files = BuildDisk(sources_, GetParam());
  ASSERT_TRUE(files) << files.error().message;
  testing::MemoryDisk disk;
  for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
  auto gameData = data::LoadGameData(disk);
  ASSERT_TRUE(gameData) << gameData.error().message;
  for (const auto& s : gameData->Scenarios) {
    auto scenario = data::LoadScenarioData(disk, s.FilePrefix);
    ASSERT_TRUE(scenario) << scenario.error().message;
    ui::MapView view(8, 72, 320, 152, gameData->Map, gameData->TerrainTypeMap, scenario->Units,
                     static_cast<int>(s.MinX), static_cast<int>(s.MinY), static_cast<int>(s.MaxX),
                     static_cast<int>(s.MaxY), gameData->Sprites, gameData->Icons,
                     scenario->Data.DaytimePalette, scenario->Data.NightPalette);
    view.SetCursorPosition({s.MinX + 10, s.MinY + 9});
    auto inView = [&view](const data::Unit& unit) {
      const ui::ScreenPoint corner = view.MapCoordsToScreenCoords(data::ToMapCoords(unit.XY));
      return view.AreScreenCoordsVisible(corner.x + 8, corner.y + 4);
    };
    for (size_t variant = 0; variant < scenario->Variants.size(); ++variant) {
      const auto shown =
          std::ranges::count_if(scenario->Units[kSide0], [&](const data::Unit& unit) {
            return unit.IsInGame && (unit.VariantBitmap >> variant & 1) == 0 && inView(unit);
          });
      EXPECT_GT(shown, 0) << s.FilePrefix << " variant " << variant;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, OpenDiskSources, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace halvorn::mkdisk
