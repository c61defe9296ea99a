#include <algorithm>
#include <array>

#include "data/units.h"
#include "mkdisk/encoders.h"
#include "mkdisk/packer.h"

namespace halvorn::mkdisk {
namespace {

constexpr int64_t kSlots = data::kUnitsPerSide;
constexpr int64_t kNameIndices = 128;
constexpr int64_t kUnitTypes = 16;
constexpr std::array<std::string_view, 4> kOrders = {"reserve", "defend", "attack", "move"};

// The position of `word` in `words` (the first if it occurs twice), below `limit`.
Result<int64_t> WordIndex(const Record& record, std::string_view name,
                          const std::vector<std::string>& words, std::string_view listName,
                          int64_t limit) {
  auto text = record.NamedText(name, 255);
  if (!text) return std::unexpected(text.error());
  auto found = std::ranges::find(words, *text);
  if (found == words.end()) {
    return record.Fail("{} \"{}\" is not in the rules' {}", name, *text, listName);
  }
  const int64_t index = found - words.begin();
  if (index >= limit) {
    return record.Fail("{} \"{}\" is word {} of the rules' {}; a unit can use only the first {}",
                       name, *text, index, listName, limit);
  }
  return index;
}

Result<data::OrderType> ParseOrder(const Record& record) {
  const Value* value = record.Find("order");
  if (!value) return data::OrderType::Reserve;
  auto order = std::ranges::find(kOrders, value->text);
  if (order == kOrders.end()) {
    return record.Fail("order \"{}\" is not one of reserve, defend, attack, move", value->text);
  }
  return static_cast<data::OrderType>(order - kOrders.begin());
}

// How a unit enters the game: from the start with an objective, or later as a reinforcement.
Result<void> ParseEntry(const Record& record, data::Unit& unit) {
  const bool reinforcement = record.Find("arrives") || record.Find("chance");
  if (record.Find("objective")) {
    if (reinforcement) {
      return record.Fail("a unit takes either objective= or arrives= and chance=, not both");
    }
    auto objective = NamedPosition(record, "objective");
    if (!objective) return std::unexpected(objective.error());
    unit.IsInGame = true;
    unit.Objective = *objective;
    return {};
  }
  if (!reinforcement) {
    return record.Fail(
        "a unit needs objective= (in the game from the start) or arrives= and "
        "chance= (a reinforcement)");
  }
  auto arrives = record.Named("arrives", 0, 255);
  if (!arrives) return std::unexpected(arrives.error());
  auto chance = record.Named("chance", 0, 255);
  if (!chance) return std::unexpected(chance.error());
  unit.HalfDaysUntilAppear = *arrives;
  unit.InvAppearProbability = *chance;
  return {};
}

Result<data::Unit> ParseUnit(const Record& record, int64_t side, const data::Data& rules) {
  data::Unit unit;
  auto name = WordIndex(record, "name", rules.UnitNames[static_cast<size_t>(side)],
                        side == 0 ? "UnitNames0" : "UnitNames1", kNameIndices);
  if (!name) return std::unexpected(name.error());
  auto type = WordIndex(record, "type", rules.UnitTypes, "UnitTypes", kUnitTypes);
  if (!type) return std::unexpected(type.error());
  auto at = NamedPosition(record, "at");
  if (!at) return std::unexpected(at.error());
  if (auto entry = ParseEntry(record, unit); !entry) return std::unexpected(entry.error());
  auto order = ParseOrder(record);
  if (!order) return std::unexpected(order.error());
  unit.NameIndex = *name;
  unit.Type = *type;
  unit.XY = *at;
  unit.Order = *order;

  struct Number {
    const char* name;
    int64_t max;
    bool required;
    int64_t data::Unit::*field;
  };
  const Number numbers[] = {
      {"men", 255, true, &data::Unit::MenCount},
      {"tanks", 255, true, &data::Unit::TankCount},
      // The variant bitmap is stored in the byte the unit writer fills from Fatigue.
      {"variants", 255, true, &data::Unit::Fatigue},
      {"formation", 7, false, &data::Unit::Formation},
      {"supplyunit", 7, false, &data::Unit::SupplyUnit},
      {"color", 15, false, &data::Unit::ColorPalette},
      {"target", 7, false, &data::Unit::TargetFormation},
      {"general", 255, false, &data::Unit::GeneralIndex},
      {"supply", 255, false, &data::Unit::SupplyLevel},
      {"morale", 255, false, &data::Unit::Morale},
  };
  for (const auto& number : numbers) {
    auto value = number.required ? record.Named(number.name, 0, number.max)
                                 : record.Named(number.name, 0, number.max, 0);
    if (!value) return std::unexpected(value.error());
    unit.*number.field = *value;
  }
  unit.VariantBitmap = static_cast<uint8_t>(unit.Fatigue);

  struct Flag {
    const char* name;
    bool data::Unit::*field;
  };
  const Flag flags[] = {
      {"longrange", &data::Unit::LongRangeAttack},
      {"orderbit4", &data::Unit::OrderBit4},
      {"contact", &data::Unit::InContactWithEnemy},
      {"underattack", &data::Unit::IsUnderAttack},
      {"state2", &data::Unit::State2},
      {"nosupplyline", &data::Unit::HasSupplyLine},
      {"state4", &data::Unit::State4},
      {"localcommand", &data::Unit::HasLocalCommand},
      {"seen", &data::Unit::SeenByEnemy},
  };
  for (const auto& flag : flags) {
    auto value = record.Named(flag.name, 0, 1, 0);
    if (!value) return std::unexpected(value.error());
    unit.*flag.field = *value == 1;
  }
  unit.HasSupplyLine = !unit.HasSupplyLine;  // the source names the opposite flag
  return unit;
}

}  // namespace

Result<Bytes> EncodeUnits(const std::filesystem::path& path, data::Game game,
                          const data::Data& rules) {
  auto records = ReadRecords(path);
  if (!records) return std::unexpected(records.error());
  // An empty slot is a record of zero bytes: no flag set, the supply line intact.
  data::Units units;
  for (auto& side : units.sides) side.assign(kSlots, data::Unit{.HasSupplyLine = true});
  std::array<std::array<int, kSlots>, 2> lines{};
  for (const auto& record : *records) {
    if (record.keyword != "unit") return record.Fail("unknown keyword {}", record.keyword);
    if (auto shape = record.Expect(
            0, {"side",         "slot",      "name",         "type",    "at",          "men",
                "tanks",        "variants",  "objective",    "arrives", "chance",      "formation",
                "supplyunit",   "longrange", "color",        "target",  "orderbit4",   "order",
                "general",      "supply",    "morale",       "contact", "underattack", "state2",
                "nosupplyline", "state4",    "localcommand", "seen"});
        !shape) {
      return std::unexpected(shape.error());
    }
    auto side = record.Named("side", 0, 1);
    if (!side) return std::unexpected(side.error());
    auto slot = record.Named("slot", 0, kSlots - 1);
    if (!slot) return std::unexpected(slot.error());
    int& line = lines[static_cast<size_t>(*side)][static_cast<size_t>(*slot)];
    if (line != 0) {
      return record.Fail("unit side={} slot={} given twice (first at line {})", *side, *slot, line);
    }
    line = record.line;
    auto unit = ParseUnit(record, *side, rules);
    if (!unit) return std::unexpected(unit.error());
    units[*side][static_cast<size_t>(*slot)] = std::move(*unit);
  }
  Bytes content;
  units.Write(content);
  return StoreGameFile(content, game, 2);
}

}  // namespace halvorn::mkdisk
