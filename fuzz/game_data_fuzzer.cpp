// Any disk directory, given as a bundle of named files: load the game's data and then every
// scenario the catalogue names; each step gives a result or an error.
#include <cstddef>
#include <cstdint>

#include "data/game_data.h"
#include "file_bundle.h"
#include "support/memory_disk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  testing::MemoryDisk disk;
  for (auto& [name, bytes] : fuzz::UnbundleFiles(std::span(data, size))) {
    disk.Set(name, std::move(bytes));
  }
  auto gameData = data::LoadGameData(disk);
  if (!gameData) return 0;
  for (const auto& scenario : gameData->Scenarios) {
    (void)data::LoadScenarioData(disk, scenario.FilePrefix);
  }
  return 0;
}
