// Any save file, loaded into a fresh game of the open disk scenario its header names and played
// on for a few hundred messages: the load succeeds or gives an error, and a loaded game keeps
// every invariant of a running game after every message.
#include <cstddef>
#include <cstdint>

#include "data/game_data.h"
#include "game/game_state.h"
#include "game/scenario_frame.h"
#include "open_saves.h"
#include "play_game.h"

using namespace halvorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<fuzz::OpenGame> games = fuzz::LoadOpenGames();
  ByteReader reader(std::span(data, size));
  auto save = fuzz::OpenSave(games, reader);
  if (!save) return 0;
  fuzz::OpenGame& open = save->open;
  const auto index = static_cast<size_t>(save->scenarioIndex);
  // The map framed for this scenario alone, with no unit flags left by the last input.
  *open.gameData.Map = open.unframedMap;
  game::FrameScenarioArea(*open.gameData.Map, open.gameData.Scenarios[index]);
  open.gameData.TerrainTypeMap.ClearUnitFlags();
  // The game changes its scenario's records in place.
  data::ScenarioData scenario = open.scenarios[index];
  Random random(1);
  sim::FiberMessageSync sync;
  game::GameState game(random, open.gameData, scenario, save->scenarioIndex, 0, save->options,
                       sync);
  if (!game.Load(reader)) return 0;
  fuzz::PlayChecked(game, sync, *open.gameData.Map);
  return 0;
}
