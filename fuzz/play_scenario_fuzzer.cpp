// Any first byte (the open disk's game, modulo 3) and then a bundle of files that replace the
// first scenario's rules, units, generals, terrain and variants files (PREFIX.DTA, .UNI, .GEN,
// .TER, .VAR; other names are ignored): the scenario loads for play or gives an error, and a
// game of it, the computer commanding both sides, keeps every invariant of a running game after
// every message for a few hundred messages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/game_data.h"
#include "file_bundle.h"
#include "game/game_state.h"
#include "game/scenario_frame.h"
#include "open_disk.h"
#include "play_game.h"
#include "support/memory_disk.h"

namespace {

using namespace halvorn;

// An open disk's data, its map framed for the first scenario, and that scenario's five files
// as the disk holds them. The game data reads none of the five, so a bundle cannot change it.
struct OpenGame {
  data::GameData gameData;
  testing::MemoryDisk scenarioFiles;
};

std::vector<OpenGame> LoadOpenGames() {
  std::vector<OpenGame> games;
  for (data::Game game = 0; game < 3; ++game) {
    const auto& disk = fuzz::OpenDisk(game);
    OpenGame open{*data::LoadGameData(disk), {}};
    const data::Scenario& first = open.gameData.Scenarios.at(0);
    game::FrameScenarioArea(*open.gameData.Map, first);
    for (const char* extension : {".DTA", ".UNI", ".GEN", ".TER", ".VAR"}) {
      const std::string name = first.FilePrefix + extension;
      open.scenarioFiles.Set(name, *disk.ReadFile(name));
    }
    games.push_back(std::move(open));
  }
  return games;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<OpenGame> games = LoadOpenGames();
  if (size == 0) return 0;
  OpenGame& open = games[data[0] % 3];
  testing::MemoryDisk disk = open.scenarioFiles;
  for (auto& [name, bytes] : fuzz::UnbundleFiles(std::span(data + 1, size - 1))) {
    const bool scenarioFile =
        std::ranges::any_of(disk.files, [&](const auto& file) { return file.first == name; });
    if (scenarioFile) disk.Set(name, std::move(bytes));
  }
  const data::Scenario& first = open.gameData.Scenarios[0];
  auto scenario = data::LoadPlayableScenario(disk, open.gameData, first.FilePrefix);
  if (!scenario) return 0;

  sim::Options options = sim::DefaultOptions();
  options.AlliedCommander = options.GermanCommander = sim::Commander::Computer;
  open.gameData.TerrainTypeMap.ClearUnitFlags();
  Random random(1);
  sim::FiberMessageSync sync;
  game::GameState game(random, open.gameData, *scenario, 0, 0, options, sync);
  fuzz::PlayChecked(game, sync, *open.gameData.Map);
  return 0;
}
