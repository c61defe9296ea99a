#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "atr/file_system.h"
#include "base/result.h"
#include "game/game_summary.h"
#include "sim/options.h"
#include "sim/score.h"

namespace halvorn::simrun {

// How to run a headless game.
struct SimConfig {
  // The scenario and its variant by the numbers the screen's lists give them, from 1; none: the
  // first. A save names its own, so a run that loads one takes neither.
  std::optional<int64_t> scenario;
  std::optional<int64_t> variant;
  uint64_t seed = 0;
  std::optional<int64_t> days;   // stop after this many days; none: run to the end
  sim::Options options;          // commanders, intelligence and balance
  std::string traceFile;         // one JSON object per message; empty: none
  std::string saveFile;          // the game at the end, as a save file; empty: none
  std::string loadFile;          // start from this save file; empty: a new game
  bool checkInvariants = false;  // check the game's invariants at every message
};

// A save decides its scenario and variant: a run that loads one and names either is refused.
inline constexpr std::string_view kChoiceWithSave =
    "-load cannot be combined with -scenario or -variant: the save decides the scenario and "
    "variant";

// Why a run did not play: the message, and whether the configuration itself was at fault (a
// scenario or variant the disk does not have, or one named together with a save), which the
// program answers as it answers a bad option.
struct RunError {
  // Any error converts: the disk's, a file's, the game's.
  RunError(Error error, bool choice = false)
      : message(std::move(error.message)), badChoice(choice) {}

  std::string message;
  bool badChoice;
};

// Plays a game with no window, the computer or nobody commanding each side, answering every
// message at once, until the game is over or the day limit is reached.
std::expected<game::GameSummary, RunError> RunSimulation(const atr::FileSystem& disk,
                                                         const SimConfig& config);

}  // namespace halvorn::simrun
