#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/byte_reader.h"
#include "data/game_data.h"
#include "game/save_file.h"
#include "open_disk.h"
#include "sim/options.h"

namespace halvorn::fuzz {

// The loaded data of an open disk, its map as the disk holds it (a game frames its own
// scenario's area into the shared map) and each of its scenarios as a new game starts from.
struct OpenGame {
  data::GameData gameData;
  data::Map unframedMap;
  std::vector<data::ScenarioData> scenarios;
};

inline std::vector<OpenGame> LoadOpenGames() {
  std::vector<OpenGame> games;
  for (data::Game game = 0; game < 3; ++game) {
    const auto& disk = OpenDisk(game);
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

// What a save's first parts name: the open game and scenario it belongs to, and its options.
struct OpenedSave {
  OpenGame& open;
  int64_t scenarioIndex;
  sim::Options options;
};

// Reads the save's header and options; none when they are damaged or name no open game.
inline std::optional<OpenedSave> OpenSave(std::vector<OpenGame>& games, ByteReader& reader) {
  auto header = game::ReadSaveHeader(reader);
  if (!header) return std::nullopt;
  for (auto& open : games) {
    if (!game::SaveBelongsTo(*header, open.gameData.Scenarios, header->scenarioIndex)) continue;
    sim::Options options;
    if (!options.Read(reader)) return std::nullopt;
    return OpenedSave{open, header->scenarioIndex, options};
  }
  return std::nullopt;
}

}  // namespace halvorn::fuzz
