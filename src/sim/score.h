#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/game.h"
#include "data/rules.h"
#include "data/side.h"
#include "data/variants.h"
#include "sim/options.h"

namespace halvorn::sim {

// The final judgement from the player's side: indices into resultStrings, difficultyStrings
// and rankStrings (the rank may lie below the table: see RankString).
struct FinalResult {
  int64_t result = 0;      // 0..9
  int64_t difficulty = 0;  // 0..4
  int64_t rank = 0;        // at most 11
  bool operator==(const FinalResult&) const = default;
};

struct WinningSide {
  data::Side side = data::kSide0;
  int64_t advantage = 0;  // 0..4
  bool operator==(const WinningSide&) const = default;
};

// The running tally of the game per side. It refers to the rules, commander flags and options
// of the running game, which outlive it.
struct Score {
  data::Game Game = 0;
  data::Variant Variant;
  const data::Data* ScenarioData = nullptr;
  const sim::CommanderFlags* CommanderFlags = nullptr;
  const sim::Options* Options = nullptr;
  std::array<int64_t, 2> MenLost = {};
  std::array<int64_t, 2> TanksLost = {};
  std::array<int64_t, 2> CitiesHeld = {};
  std::array<int64_t, 2> CriticalLocationsCaptured = {};

  WinningSide WinningSideAndAdvantage() const;
  FinalResult FinalResults(data::Side playerSide) const;
};

Score newScore(data::Game game, const data::Variant& variant, const data::Data& scenarioData,
               const CommanderFlags& commanderFlags, const Options& options);

inline constexpr std::array<std::string_view, 10> resultStrings = {
    "TOTAL DEFEAT", "DECISIVE DEFEAT",  "TACTICAL DEFEAT",  "MARGINAL DEFEAT",  "DISADVANTAGE",
    "ADVANTAGE",    "MARGINAL VICTORY", "TACTICAL VICTORY", "DECISIVE VICTORY", "TOTAL VICTORY"};
inline constexpr std::array<std::string_view, 5> difficultyStrings = {"VERY DIFFICULT", "DIFFICULT",
                                                                      "FAIR", "EASY", "VERY EASY"};
inline constexpr std::array<std::string_view, 12> rankStrings = {
    "PRIVATE",       "SERGEANT",           "LIEUTENANT",    "CAPTAIN",
    "MAJOR",         "LIEUTENANT-COLONEL", "COLONEL",       "BRIGADIER-GENERAL",
    "MAJOR-GENERAL", "LIEUTENANT-GENERAL", "FIELD MARSHAL", "SUPREME COMMANDER"};
// The status report's words for the advantage 0..4.
inline constexpr std::array<std::string_view, 5> advantageStrings = {
    "SLIGHT", "MARGINAL", "TACTICAL", "DECISIVE", "TOTAL"};

// The rank's name; a rank below the table is a private.
std::string_view RankString(int64_t rank);

}  // namespace halvorn::sim
