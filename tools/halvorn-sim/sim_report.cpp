#include "sim_report.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/overloaded.h"

namespace halvorn::simrun {

namespace {

using nlohmann::json;

json Position(int64_t x, int64_t y) {
  return json::array({x, y});
}

void AddUnit(json& line, const data::Unit& unit) {
  line["side"] = unit.Side;
  line["index"] = unit.Index;
  line["name"] = unit.FullName();
}

// Disk texts are ATASCII bytes; JSON wants UTF-8, so bytes outside ASCII are kept as \xNN.
std::string Ascii(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("\\x{:02X}", c);
    }
  }
  return out;
}

// A word of a fixed table, or "?" for an index outside it (options read from a save file may
// hold any byte).
template <size_t N>
std::string_view Word(const std::array<std::string_view, N>& words, int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(N) ? words[static_cast<size_t>(index)] : "?";
}

}  // namespace

std::string DateText(const game::GameState& game) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", game.Year(), game.MonthIndex() + 1,
                     game.Day() + 1, game.Hour(), game.Minute());
}

std::string TraceLine(const sim::Message& message, const game::GameState& game) {
  json line;
  std::visit(
      Overloaded{
          [&](const std::monostate&) { line["kind"] = "None"; },
          [&](const sim::Initialized&) { line["kind"] = "Initialized"; },
          [&](const sim::TimeChanged&) { line["kind"] = "TimeChanged"; },
          [&](const sim::SupplyDistributionStart&) { line["kind"] = "SupplyDistributionStart"; },
          [&](const sim::SupplyDistributionEnd&) { line["kind"] = "SupplyDistributionEnd"; },
          [&](const sim::Reinforcements& m) {
            line["kind"] = "Reinforcements";
            line["sides"] = {m.Sides[0], m.Sides[1]};
          },
          [&](const sim::WeatherForecast& m) {
            line["kind"] = "WeatherForecast";
            line["weather"] = m.Weather;
          },
          [&](const sim::DailyUpdate& m) {
            line["kind"] = "DailyUpdate";
            line["daysRemaining"] = m.DaysRemaining;
            line["supplyLevels"] = {m.SupplyLevels[0], m.SupplyLevels[1]};
          },
          [&](const sim::GameOver&) { line["kind"] = "GameOver"; },
          [&](const sim::SupplyTruckMove& m) {
            line["kind"] = "SupplyTruckMove";
            line["from"] = Position(m.XY0.X, m.XY0.Y);
            line["to"] = Position(m.XY1.X, m.XY1.Y);
          },
          [&](const sim::UnitMove& m) {
            line["kind"] = "UnitMove";
            AddUnit(line, m.Unit);
            line["from"] = Position(m.XY0.X, m.XY0.Y);
            line["to"] = Position(m.XY1.X, m.XY1.Y);
          },
          [&](const sim::UnitAttack& m) {
            line["kind"] = "UnitAttack";
            line["at"] = Position(m.XY.X, m.XY.Y);
            line["outcome"] = m.Outcome;
          },
          [&](const sim::MessageFromUnit& m) {
            line["kind"] = "UnitMessage";
            const data::Unit& unit = sim::Unit(m);
            AddUnit(line, unit);
            line["at"] = Position(unit.XY.X, unit.XY.Y);
            line["text"] = sim::String(m);
          },
      },
      message);
  if (line.contains("name")) line["name"] = Ascii(line["name"].get<std::string>());
  if (line.contains("text")) line["text"] = Ascii(line["text"].get<std::string>());
  line["date"] = DateText(game);
  return line.dump();
}

std::string SummaryText(const SimSummary& s) {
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
      Ascii(s.scenarioName), Ascii(s.variantName), s.seed, s.date, s.daysElapsed, s.menLost[0],
      s.menLost[1], s.tanksLost[0], s.tanksLost[1], s.citiesHeld[0], s.citiesHeld[1],
      s.criticalLocations[0], s.criticalLocations[1], s.winner.side, s.winner.advantage,
      Word(sim::advantageStrings, s.winner.advantage), s.results.result,
      Word(sim::resultStrings, s.results.result), s.results.difficulty,
      Word(sim::difficultyStrings, s.results.difficulty), s.results.rank,
      sim::RankString(s.results.rank), s.gameOver ? "yes" : "no", s.messages, s.unitUpdates,
      s.seconds);
}

std::string SummaryJson(const SimSummary& s) {
  json summary = {
      {"scenario", Ascii(s.scenarioName)},
      {"variant", Ascii(s.variantName)},
      {"seed", s.seed},
      {"date", s.date},
      {"daysElapsed", s.daysElapsed},
      {"menLost", s.menLost},
      {"tanksLost", s.tanksLost},
      {"citiesHeld", s.citiesHeld},
      {"criticalLocations", s.criticalLocations},
      {"winningSide", s.winner.side},
      {"advantage", s.winner.advantage},
      {"gameOver", s.gameOver},
      {"results", {s.results.result, s.results.difficulty, s.results.rank}},
      {"messages", s.messages},
      {"unitUpdates", s.unitUpdates},
      {"seconds", s.seconds},
  };
  return summary.dump();
}

}  // namespace halvorn::simrun
