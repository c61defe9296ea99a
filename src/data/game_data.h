#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "atr/file_system.h"
#include "base/result.h"
#include "data/game.h"
#include "data/generals.h"
#include "data/generic.h"
#include "data/hexes.h"
#include "data/icons.h"
#include "data/map.h"
#include "data/rules.h"
#include "data/scenario.h"
#include "data/sprites.h"
#include "data/terrain.h"
#include "data/terrain_type_map.h"
#include "data/units.h"
#include "data/variants.h"

namespace halvorn::data {

// Everything a disk holds for all its scenarios. The map and generic data are shared with the
// terrain-type map built over them; the main screen may change map tiles in place.
struct GameData {
  data::Game Game = 0;
  std::vector<Scenario> Scenarios;
  data::Sprites Sprites;
  data::Icons Icons;
  std::shared_ptr<data::Map> Map;
  std::shared_ptr<const data::Generic> Generic;
  data::TerrainTypeMap TerrainTypeMap;
  data::Hexes Hexes;
};

// The five files of one scenario.
struct ScenarioData {
  std::vector<Variant> Variants;
  data::Generals Generals;
  data::Terrain Terrain;
  data::Data Data;
  data::Units Units;
};

// Reads the disk-wide data: game, scenario catalogue, sprites, icons, map, generic, hexes.
Result<GameData> LoadGameData(const atr::FileSystem& fsys);

// Reads the scenario with the given file prefix: variants, generals, terrain, rules, units.
Result<ScenarioData> LoadScenarioData(const atr::FileSystem& fsys, std::string_view filePrefix);

// Reads the scenario as LoadScenarioData does and checks it against what a game of it relies
// on: a variant to play, a clock that moves, and every unit that is in the game or may arrive on
// the disk's map.
// The way into a game: no byte of the scenario's files can stop a game of it.
Result<ScenarioData> LoadPlayableScenario(const atr::FileSystem& fsys, const GameData& gameData,
                                          std::string_view filePrefix);

}  // namespace halvorn::data
