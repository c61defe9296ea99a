#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "atr/file_system.h"
#include "base/result.h"
#include "game/game_summary.h"
#include "sim/options.h"
#include "sim/score.h"

namespace halvorn::simrun {

// How to run a headless game.
struct SimConfig {
  int64_t scenario = 0;
  int64_t variant = 0;
  uint64_t seed = 0;
  std::optional<int64_t> days;   // stop after this many days; none: run to the end
  sim::Options options;          // commanders, intelligence and balance
  std::string traceFile;         // one JSON object per message; empty: none
  std::string saveFile;          // the game at the end, as a save file; empty: none
  std::string loadFile;          // start from this save file; empty: a new game
  bool checkInvariants = false;  // check the game's invariants at every message
};

// Plays a game with no window, the computer or nobody commanding each side, answering every
// message at once, until the game is over or the day limit is reached.
Result<game::GameSummary> RunSimulation(const atr::FileSystem& disk, const SimConfig& config);

}  // namespace halvorn::simrun
