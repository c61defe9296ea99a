#include <gtest/gtest.h>

#include <filesystem>

#include "atr/open_disk.h"
#include "data/game_data.h"
#include "mkdisk/disk.h"
#include "temp_dir.h"

namespace halvorn::mkdisk {
namespace {

// The open disk's own sources: each game that has them builds, and the engine loads the disk
// and every scenario on it, from the image and from the directory.
class OpenDiskSources : public ::testing::TestWithParam<data::Game> {};

TEST_P(OpenDiskSources, BuildsAndLoadsEveryScenario) {
  const data::Game game = GetParam();
  const std::filesystem::path sources = HALVORN_OPENDISK_DIR;
  if (!std::filesystem::exists(sources / fmt::format("game{}", game) / "disk.txt")) {
    GTEST_SKIP() << "no sources for game " << game << " yet";
  }
  auto files = BuildDisk(sources, game);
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

INSTANTIATE_TEST_SUITE_P(Games, OpenDiskSources, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace halvorn::mkdisk
