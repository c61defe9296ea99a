#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "data/game_data.h"
#include "memory_disk.h"
#include "mkdisk/disk.h"
#include "ui/map/map_view.h"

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

  // The main screen's view (8, 72, 320 x 152) over the whole map.
  std::unique_ptr<ui::MapView> MainScreenView() {
    return std::make_unique<ui::MapView>(8, 72, 320, 152, gameData->Map, gameData->TerrainTypeMap,
                                         scenario->Units, 0, 0, 63, 63, gameData->Sprites,
                                         gameData->Icons, scenario->Data.DaytimePalette,
                                         scenario->Data.NightPalette);
  }
};

}  // namespace halvorn::testing
