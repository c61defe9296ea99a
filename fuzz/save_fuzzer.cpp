// Any save file, loaded into a fresh game of the open disk scenario its header names: the load
// succeeds or gives an error; a loaded game, saved, loaded into another fresh game and saved
// again, gives the same bytes.
#include <cstddef>
#include <cstdint>

#include "data/game_data.h"
#include "fuzz_check.h"
#include "game/game_state.h"
#include "game/save_file.h"
#include "open_disk.h"

namespace {

using namespace halvorn;

// The loaded data of an open disk and of each of its scenarios, as a new game starts from.
struct OpenGame {
  data::GameData gameData;
  std::vector<data::ScenarioData> scenarios;
};

std::vector<OpenGame> LoadOpenGames() {
  std::vector<OpenGame> games;
  for (data::Game game = 0; game < 3; ++game) {
    const auto& disk = fuzz::OpenDisk(game);
    OpenGame open{*data::LoadGameData(disk), {}};
    for (const auto& scenario : open.gameData.Scenarios) {
      open.scenarios.push_back(*data::LoadScenarioData(disk, scenario.FilePrefix));
    }
    games.push_back(std::move(open));
  }
  return games;
}

// Loads the game state in `reader` into a fresh game of the scenario and saves it to `out`.
bool LoadAndSave(OpenGame& open, int64_t scenarioIndex, sim::Options& options, ByteReader& reader,
                 std::vector<uint8_t>& out) {
  data::ScenarioData scenario = open.scenarios[static_cast<size_t>(scenarioIndex)];
  Random random(1);
  sim::ThreadMessageSync sync;
  game::GameState game(random, open.gameData, scenario, scenarioIndex, 0, options, sync);
  if (!game.Load(reader)) return false;
  return game.Save(out).has_value();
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
    std::vector<uint8_t> saved;
    if (!LoadAndSave(open, header->scenarioIndex, options, reader, saved)) return 0;
    ByteReader again(saved);
    std::vector<uint8_t> resaved;
    fuzz::CheckSame(
        LoadAndSave(open, header->scenarioIndex, options, again, resaved) && resaved == saved,
        "saved game");
    return 0;
  }
  return 0;
}
