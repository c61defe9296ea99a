// Any save file, loaded into a fresh game of the open disk scenario its header names: the load
// succeeds or gives an error; a loaded game, saved, loaded into another fresh game and saved
// again, gives the same bytes.
#include <cstddef>
#include <cstdint>

#include "data/game_data.h"
#include "fuzz_check.h"
#include "game/game_state.h"
#include "game/save_file.h"
#include "open_saves.h"

namespace {

using namespace halvorn;

// Loads the game state in `reader` into a fresh game of the scenario and saves it to `out`.
bool LoadAndSave(fuzz::OpenGame& open, int64_t scenarioIndex, sim::Options& options,
                 ByteReader& reader, std::vector<uint8_t>& out) {
  data::ScenarioData scenario = open.scenarios[static_cast<size_t>(scenarioIndex)];
  Random random(1);
  sim::ThreadMessageSync sync;
  game::GameState game(random, open.gameData, scenario, scenarioIndex, 0, options, sync);
  if (!game.Load(reader)) return false;
  return game.Save(out).has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<fuzz::OpenGame> games = fuzz::LoadOpenGames();
  ByteReader reader(std::span(data, size));
  auto save = fuzz::OpenSave(games, reader);
  if (!save) return 0;
  std::vector<uint8_t> saved;
  if (!LoadAndSave(save->open, save->scenarioIndex, save->options, reader, saved)) return 0;
  ByteReader again(saved);
  std::vector<uint8_t> resaved;
  fuzz::CheckSame(LoadAndSave(save->open, save->scenarioIndex, save->options, again, resaved) &&
                      resaved == saved,
                  "saved game");
  return 0;
}
