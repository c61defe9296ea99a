/*
 * Assembles the data of a disk, and of one scenario on it, from the separate file readers, giving
 * up at the first that fails. The disk-wide load detects the game first because the map and
 * generic readers need it, while a scenario load takes the game from its file prefix. Loading for
 * play builds on the scenario load and needs a GameData already loaded, since the units are
 * checked against its terrain-type map.
 */
#include "data/game_data.h"

#include <string>

#include "data/play_checks.h"

namespace halvorn::data {

Result<GameData> LoadGameData(const atr::FileSystem& fsys) {
  auto game = DetectGame(fsys);
  if (!game) return Errorf("error detecting game, {}", game.error());
  auto scenarios = ReadScenarios(fsys);
  if (!scenarios) return Errorf("error loading scenarios, {}", scenarios.error());
  auto sprites = ReadSprites(fsys);
  if (!sprites) return Errorf("error loading sprites, {}", sprites.error());
  auto icons = ReadIcons(fsys);
  if (!icons) return Errorf("error loading icons, {}", icons.error());
  auto map = ReadMap(fsys, *game);
  if (!map) return Errorf("error loading map, {}", map.error());
  auto generic = ReadGeneric(fsys, *game);
  if (!generic) return Errorf("error loading generic, {}", generic.error());
  auto hexes = ReadHexes(fsys);
  if (!hexes) return Errorf("error loading hexes, {}", hexes.error());

  // The map and the generic data move into shared ownership before the result is built, because
  // each pointer is used twice below: as a field of GameData and by the TerrainTypeMap, which must
  // work on the same objects.
  auto sharedMap = std::make_shared<data::Map>(std::move(*map));
  auto sharedGeneric = std::make_shared<const data::Generic>(std::move(*generic));
  return GameData{
      .Game = *game,
      .Scenarios = std::move(*scenarios),
      .Sprites = std::move(*sprites),
      .Icons = std::move(*icons),
      .Map = sharedMap,
      .Generic = sharedGeneric,
      .TerrainTypeMap = data::TerrainTypeMap(sharedMap, sharedGeneric),
      .Hexes = std::move(*hexes),
  };
}

Result<ScenarioData> LoadScenarioData(const atr::FileSystem& fsys, std::string_view filePrefix) {
  // An unknown prefix fails here, before any file is read.
  auto game = TRY(FilePrefixToGame(filePrefix));
  const std::string prefix(filePrefix);
  auto variants = TRY(ReadVariants(fsys, prefix + ".VAR"));
  auto generals = TRY(ReadGenerals(fsys, prefix + ".GEN"));
  auto terrain = TRY(ReadTerrain(fsys, prefix + ".TER", game));
  auto data = TRY(ReadData(fsys, prefix + ".DTA"));
  // Units are read last because their reader takes the unit types and names from the rules and the
  // generals read above.
  auto units =
      TRY(ReadUnits(fsys, prefix + ".UNI", game, data.UnitTypes, data.UnitNames, generals));
  return ScenarioData{
      .Variants = std::move(variants),
      .Generals = std::move(generals),
      .Terrain = std::move(terrain),
      .Data = std::move(data),
      .Units = std::move(units),
  };
}

Result<ScenarioData> LoadPlayableScenario(const atr::FileSystem& fsys, const GameData& gameData,
                                          std::string_view filePrefix) {
  auto scenario = LoadScenarioData(fsys, filePrefix);
  // A load error is returned as it is; only the checks below add the "cannot play scenario"
  // context.
  if (!scenario) return scenario;
  if (scenario->Variants.empty()) {
    return Errorf("cannot play scenario {} (it has no variants)", filePrefix);
  }
  if (auto checked = CheckRulesForPlay(scenario->Data); !checked) {
    return Errorf("cannot play scenario {} ({})", filePrefix, checked.error());
  }
  if (auto placed = CheckUnitsOnMap(scenario->Units, gameData.TerrainTypeMap); !placed) {
    return Errorf("cannot play scenario {} ({})", filePrefix, placed.error());
  }
  return scenario;
}

}  // namespace halvorn::data
