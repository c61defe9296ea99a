#pragma once

#include <memory>

#include "support/open_disk_scenario.h"
#include "ui/map/map_view.h"

namespace halvorn::testing {

// The main screen's view (8, 72, 320 x 152) over the whole map of an open disk's scenario.
inline std::unique_ptr<ui::MapView> MainScreenView(const OpenDiskScenario& open) {
  return std::make_unique<ui::MapView>(
      8, 72, 320, 152, open.gameData->Map, open.gameData->TerrainTypeMap, open.scenario->Units, 0,
      0, 63, 63, open.gameData->Sprites, open.gameData->Icons, open.scenario->Data.DaytimePalette,
      open.scenario->Data.NightPalette);
}

}  // namespace halvorn::testing
