#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "sim/score.h"

namespace halvorn::game {

// What a game came to, as the tools and the replays report it.
struct GameSummary {
  std::string scenarioName;
  std::string variantName;
  uint64_t seed = 0;
  std::string date;  // "YYYY-MM-DD HH:MM", day and month counted from 1
  int64_t daysElapsed = 0;
  // Men and tanks (or materiel) lost as a unit's report counts them: the points of strength the
  // score counts times the multipliers of the scenario's rules. The status report's losses
  // apply the multipliers once more.
  std::array<int64_t, 2> menLost = {}, tanksLost = {};
  std::array<int64_t, 2> citiesHeld = {}, criticalLocations = {};
  sim::WinningSide winner;
  bool gameOver = false;
  sim::FinalResult results;  // for side 0
  int64_t messages = 0;
  int64_t unitUpdates = 0;
  double seconds = 0;
};

// The game's clock as "YYYY-MM-DD HH:MM", day and month counted from 1.
std::string DateText(const GameState& game);

// The game's state in the summary: its variant, clock, losses, cities, winner and results. The
// scenario's name, the seed and what the run counted are left to the caller.
void SummarizeState(const GameState& game, GameSummary& summary);

// Disk texts are ATASCII bytes; JSON wants UTF-8, so bytes outside ASCII are kept as \xNN.
std::string AsciiText(const std::string& text);

// The summary for people, several lines, and as one JSON object.
std::string SummaryText(const GameSummary& summary);
std::string SummaryJson(const GameSummary& summary);

}  // namespace halvorn::game
