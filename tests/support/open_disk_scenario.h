#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "data/game_data.h"
#include "mkdisk/disk.h"
#include "support/memory_disk.h"

namespace halvorn::testing {

// The disk-wide data and the first scenario of an open disk, loaded as the game loads them.
struct OpenDiskScenario {
  std::optional<data::GameData> gameData;
  std::optional<data::ScenarioData> scenario;

  explicit OpenDiskScenario(data::Game game = 0) {
    MemoryDisk disk;
    auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, game);
    EXPECT_TRUE(files) << files.error().message;
    for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
    gameData.emplace(std::move(*data::LoadGameData(disk)));
    scenario.emplace(std::move(*data::LoadScenarioData(disk, gameData->Scenarios[0].FilePrefix)));
  }
};

}  // namespace halvorn::testing
