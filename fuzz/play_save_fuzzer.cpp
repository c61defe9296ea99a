// Any save file, loaded into a fresh game of the open disk scenario its header names and played
// on for a few hundred messages: the load succeeds or gives an error, and a loaded game keeps
// every invariant of a running game after every message.
#include <cstddef>
#include <cstdint>

#include "data/game_data.h"
#include "game/game_state.h"
#include "game/save_file.h"
#include "game/scenario_frame.h"
#include "open_disk.h"
#include "play_game.h"

namespace {

using namespace halvorn;

// The loaded data of an open disk, its map as the disk holds it (each game frames its own
// scenario's area into the shared map) and each of its scenarios as a new game starts from.
struct OpenGame {
  data::GameData gameData;
  data::Map unframedMap;
  std::vector<data::ScenarioData> scenarios;
};

std::vector<OpenGame> LoadOpenGames() {
  std::vector<OpenGame> games;
  for (data::Game game = 0; game < 3; ++game) {
    const auto& disk = fuzz::OpenDisk(game);
    auto gameData = *data::LoadGameData(disk);
    data::Map unframed = *gameData.Map;
    OpenGame open{std::move(gameData), std::move(unframed), {}};
    for (const auto& scenario : open.gameData.Scenarios) {
      open.scenarios.push_back(*data::LoadScenarioData(disk, scenario.FilePrefix));
    }
    games.push_back(std::move(open));
  }
  return games;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<OpenGame> games = LoadOpenGames();
  ByteReader reader(std::span(data, size));
  auto header = game::ReadSaveHeader(reader);
  if (!header) return 0;
  for (auto& open : games) {
    if (!game::SaveBelongsTo(*header, open.gameData.Scenarios, header->scenarioIndex)) continue;
    sim::Options options;
    if (!options.Read(reader)) return 0;
    const auto index = static_cast<size_t>(header->scenarioIndex);
    // The map framed for this scenario alone, with no unit flags left by the last input.
    *open.gameData.Map = open.unframedMap;
    game::FrameScenarioArea(*open.gameData.Map, open.gameData.Scenarios[index]);
    open.gameData.TerrainTypeMap.ClearUnitFlags();
    // The game changes its scenario's records in place.
    data::ScenarioData scenario = open.scenarios[index];
    Random random(1);
    sim::FiberMessageSync sync;
    game::GameState game(random, open.gameData, scenario, header->scenarioIndex, 0, options, sync);
    if (!game.Load(reader)) return 0;
    fuzz::PlayChecked(game, sync, *open.gameData.Map);
    return 0;
  }
  return 0;
}
