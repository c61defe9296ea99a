/*
 * Copies the results of a game into a GameSummary and formats that as plain text or JSON.
 * SummarizeState takes only what GameState can tell; once the caller has filled the other fields,
 * SummaryText and SummaryJson work from the struct alone. Both pass the scenario and variant names
 * through AsciiText first, while Word guards the table lookups of the text form.
 */
#include "game/game_summary.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/escaped_bytes.h"

namespace halvorn::game {

namespace {

// A word of a fixed table, or "?" for an index outside it (options read from a save file may
// hold any byte).
template <size_t N>
std::string_view Word(const std::array<std::string_view, N>& words, int64_t index) {
  // N is cast so that the comparison stays signed: an index of -1 fails the first test and never
  // reaches the cast to size_t, where it would become a huge number.
  return index >= 0 && index < static_cast<int64_t>(N) ? words[static_cast<size_t>(index)] : "?";
}

}  // namespace

std::string DateText(const GameState& game) {
  // Month and day count from 0 in the game, so month index 5 and day 0 print as 06-01.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", game.Year(), game.MonthIndex() + 1,
                     game.Day() + 1, game.Hour(), game.Minute());
}

void SummarizeState(const GameState& game, GameSummary& summary) {
  summary.variantName = game.SelectedVariant().Name;
  summary.date = DateText(game);
  summary.daysElapsed = game.DaysElapsed();
  for (data::Side side : data::kSides) {
    const size_t s = side.Index();
    summary.menLost[s] = game.MenLost(side);
    summary.tanksLost[s] = game.TanksLost(side);
    summary.citiesHeld[s] = game.CitiesHeld(side);
    summary.criticalLocations[s] = game.Score().CriticalLocationsCaptured[s];
  }
  summary.winner = game.WinningSideAndAdvantage();
  // Taken from side 0's view whichever side the player has.
  summary.results = game.FinalResults(data::kSide0);
}

std::string AsciiText(const std::string& text) {
  return EscapedBytes(text, KeptBytes::Ascii);
}

std::string SummaryText(const GameSummary& s) {
  // Placeholders are filled by position, so a line added to the text needs its arguments at the
  // same place in the list.
  return fmt::format(
      "scenario: {} / {}\n"
      "seed: {}\n"
      "final date: {}\n"
      "days elapsed: {}\n"
      "men lost: {} / {}\n"
      "tanks lost: {} / {}\n"
      "cities held: {} / {}\n"
      "critical locations captured: {} / {}\n"
      "winning side: {} with advantage {} ({})\n"
      "final results for side 0: {} ({}), difficulty {} ({}), rank {} ({})\n"
      "game over: {}\n"
      "messages: {}\n"
      "unit updates: {}\n"
      "seconds: {:.3f}\n",
      AsciiText(s.scenarioName), AsciiText(s.variantName), s.seed, s.date, s.daysElapsed,
      s.menLost[0], s.menLost[1], s.tanksLost[0], s.tanksLost[1], s.citiesHeld[0], s.citiesHeld[1],
      s.criticalLocations[0], s.criticalLocations[1], s.winner.side, s.winner.advantage,
      Word(sim::advantageStrings, s.winner.advantage), s.results.result,
      Word(sim::resultStrings, s.results.result), s.results.difficulty,
      Word(sim::difficultyStrings, s.results.difficulty), s.results.rank,
      sim::RankString(s.results.rank), s.gameOver ? "yes" : "no", s.messages, s.unitUpdates,
      s.seconds);
}

std::string SummaryJson(const GameSummary& s) {
  // Pairs led by a string make a JSON object, while the three numbers under "results" make an
  // array that readers must take in this order: result, difficulty, rank.
  nlohmann::json summary = {
      {"scenario", AsciiText(s.scenarioName)},
      {"variant", AsciiText(s.variantName)},
      {"seed", s.seed},
      {"date", s.date},
      {"daysElapsed", s.daysElapsed},
      {"menLost", s.menLost},
      {"tanksLost", s.tanksLost},
      {"citiesHeld", s.citiesHeld},
      {"criticalLocations", s.criticalLocations},
      {"winningSide", s.winner.side.Index()},
      {"advantage", s.winner.advantage},
      {"gameOver", s.gameOver},
      {"results", {s.results.result, s.results.difficulty, s.results.rank}},
      {"messages", s.messages},
      {"unitUpdates", s.unitUpdates},
      {"seconds", s.seconds},
  };
  // dump throws on a string that is not valid UTF-8, so a new text field that may hold other bytes
  // needs AsciiText too.
  return summary.dump();
}

}  // namespace halvorn::game
