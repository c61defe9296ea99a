/*
 * Turns one simulation message into a single line of JSON. The visitor picks a handler by the
 * message's type, which sets the kind and the fields that kind carries. What the handlers share
 * comes after the visit: converting name and text, adding the game date and dumping the object.
 */
#include "sim_report.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/overloaded.h"
#include "game/game_summary.h"

namespace halvorn::simrun {

namespace {

using nlohmann::json;

json Position(int64_t x, int64_t y) {
  return json::array({x, y});
}

// Stores the name as the unit gives it; TraceLine converts it after the visit, so this must run
// before that step.
void AddUnit(json& line, const data::Unit& unit) {
  line["side"] = unit.Side.Index();
  line["index"] = unit.Index;
  line["name"] = unit.FullName();
}

}  // namespace

std::string TraceLine(const sim::Message& message, const game::GameState& game) {
  json line;
  // There is no catch-all handler, so a message type that none of these accepts stops the build
  // instead of being traced without a kind.
  std::visit(
      Overloaded{
          [&](const std::monostate&) { line["kind"] = "None"; },
          [&](const sim::Initialized&) { line["kind"] = "Initialized"; },
          [&](const sim::TimeChanged&) { line["kind"] = "TimeChanged"; },
          [&](const sim::SupplyDistributionStart&) { line["kind"] = "SupplyDistributionStart"; },
          [&](const sim::SupplyDistributionEnd&) { line["kind"] = "SupplyDistributionEnd"; },
          [&](const sim::Reinforcements& m) {
            line["kind"] = "Reinforcements";
            // A braced pair of plain values becomes a JSON array, in index order.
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
  // The key is tested first because indexing an absent key would insert null, and get<std::string>
  // throws on null.
  if (line.contains("name")) line["name"] = game::AsciiText(line["name"].get<std::string>());
  if (line.contains("text")) line["text"] = game::AsciiText(line["text"].get<std::string>());
  line["date"] = game::DateText(game);
  // Without an indent argument dump writes no line breaks and escapes those inside strings, so the
  // result stays one line; the caller adds the line end.
  return line.dump();
}

}  // namespace halvorn::simrun
