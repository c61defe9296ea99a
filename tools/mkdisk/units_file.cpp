/*
 * Builds the unit table of a game: two sides with a fixed number of slots each. EncodeUnits starts
 * from empty slots, turns each unit line into a data::Unit with ParseUnit and stores it under its
 * side and slot, so the order of the source lines does not matter. ParseUnit looks up names and
 * types in the word lists of the rules, which must therefore be filled in beforehand. After the
 * last record the whole table is written to one buffer and handed to StoreGameFile.
 */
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
// ParseOrder casts a position in this array to data::OrderType, so the words must stay in the
// order of that enum's values: "attack" becomes the value 2.
constexpr std::array<std::string_view, 4> kOrders = {"reserve", "defend", "attack", "move"};

// The position of `word` in `words` (the first if it occurs twice), below `limit`.
Result<int64_t> WordIndex(const Record& record, std::string_view name,
                          const std::vector<std::string>& words, std::string_view listName,
                          int64_t limit) {
  auto text = TRY(record.NamedText(name, 255));
  auto found = std::ranges::find(words, text);
  if (found == words.end()) {
    return record.Fail("{} \"{}\" is not in the rules' {}", name, text, listName);
  }
  // Positions count from 0. With a limit of 128, words 0 to 127 can be used, and word 128 fails
  // although the rules contain it.
  const int64_t index = found - words.begin();
  if (index >= limit) {
    return record.Fail("{} \"{}\" is word {} of the rules' {}; a unit can use only the first {}",
                       name, text, index, listName, limit);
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
  // Either name alone marks a reinforcement. The two Named calls further down have no fallback, so
  // they fail if the other name is missing.
  const bool reinforcement = record.Find("arrives") || record.Find("chance");
  if (record.Find("objective")) {
    if (reinforcement) {
      return record.Fail("a unit takes either objective= or arrives= and chance=, not both");
    }
    auto objective = TRY(NamedPosition(record, "objective"));
    // Only this path sets IsInGame; a reinforcement keeps the field's default and gets its arrival
    // values instead.
    unit.IsInGame = true;
    unit.Objective = objective;
    return {};
  }
  if (!reinforcement) {
    return record.Fail(
        "a unit needs objective= (in the game from the start) or arrives= and "
        "chance= (a reinforcement)");
  }
  auto arrives = TRY(record.Named("arrives", 0, 255));
  auto chance = TRY(record.Named("chance", 0, 255));
  unit.HalfDaysUntilAppear = arrives;
  unit.InvAppearProbability = chance;
  return {};
}

Result<data::Unit> ParseUnit(const Record& record, data::Side side, const data::Data& rules) {
  data::Unit unit;
  // Each side has its own name list, so the same word can give another index, or fail, on the
  // other side.
  auto name = TRY(WordIndex(record, "name", rules.UnitNames[side.Index()],
                            side == data::kSide0 ? "UnitNames0" : "UnitNames1", kNameIndices));
  auto type = TRY(WordIndex(record, "type", rules.UnitTypes, "UnitTypes", kUnitTypes));
  auto at = TRY(NamedPosition(record, "at"));
  TRY(ParseEntry(record, unit));
  auto order = TRY(ParseOrder(record));
  unit.NameIndex = name;
  unit.Type = type;
  unit.XY = at;
  unit.Order = order;

  struct Number {
    const char* name;
    int64_t max;
    bool required;
    int64_t data::Unit::*field;
  };
  // Each row ties a name in the source to its largest value, whether it must be given, and the
  // member that receives it. A new row also needs its name in the Expect list of EncodeUnits, or
  // the record is rejected before it gets here.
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
    // The overload without a fallback fails when the name is missing; the other one yields 0.
    auto value = TRY(number.required ? record.Named(number.name, 0, number.max)
                                     : record.Named(number.name, 0, number.max, 0));
    unit.*number.field = value;
  }
  // Fatigue holds the bitmap only after the loop above, and its limit of 255 means the cast loses
  // nothing: variants=5 sets bits 0 and 2.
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
  // A flag left out counts as 0. The value of nosupplyline sits in HasSupplyLine unchanged until
  // the inversion after the loop: left out, it is stored as false and ends as true.
  for (const auto& flag : flags) {
    auto value = TRY(record.Named(flag.name, 0, 1, 0));
    unit.*flag.field = value == 1;
  }
  unit.HasSupplyLine = !unit.HasSupplyLine;  // the source names the opposite flag
  return unit;
}

}  // namespace

Result<Bytes> EncodeUnits(const std::filesystem::path& path, data::Game game,
                          const data::Data& rules) {
  auto records = TRY(ReadRecords(path));
  // An empty slot is a record of zero bytes: no flag set, the supply line intact.
  data::Units units;
  for (auto& side : units.sides) side.assign(kSlots, data::Unit{.HasSupplyLine = true});
  // The source line that filled each slot. Lines count from 1, so 0 can stand for a slot that is
  // still free.
  std::array<std::array<int, kSlots>, 2> lines{};
  for (const auto& record : records) {
    if (record.keyword != "unit") return record.Fail("unknown keyword {}", record.keyword);
    TRY(record.Expect(
        0, {"side",         "slot",      "name",         "type",    "at",          "men",
            "tanks",        "variants",  "objective",    "arrives", "chance",      "formation",
            "supplyunit",   "longrange", "color",        "target",  "orderbit4",   "order",
            "general",      "supply",    "morale",       "contact", "underattack", "state2",
            "nosupplyline", "state4",    "localcommand", "seen"}));
    const int64_t sideNumber = TRY(record.Named("side", 0, 1));
    const data::Side side = TRY(data::Side::FromNumber(sideNumber));
    auto slot = TRY(record.Named("slot", 0, kSlots - 1));
    int& line = lines[side.Index()][static_cast<size_t>(slot)];
    if (line != 0) {
      return record.Fail("unit side={} slot={} given twice (first at line {})", side, slot, line);
    }
    line = record.line;
    auto unit = TRY(ParseUnit(record, side, rules));
    units[side][static_cast<size_t>(slot)] = std::move(unit);
  }
  Bytes content;
  units.Write(content);
  return StoreGameFile(content, game, 2);
}

}  // namespace halvorn::mkdisk
