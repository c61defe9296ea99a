/*
 * Holds the one table that ties fields of Data to their offset, shape and coding, and the two
 * loops that run over it. Decoding takes a single byte and sets every field that reads it;
 * encoding walks the table and sums what the written fields put into each byte. The members differ
 * in type, so both loops reach them through function pointers stored in each entry. A new coding
 * needs its cases in Decode, Encode, Written and the range methods together.
 */
#include "data/rules_layout.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "data/bits.h"

namespace halvorn::data {
namespace {

// Entry (line, i) of a field of Data: a single number, a list or a table.
template <auto Member>
int64_t GetEntry(const Data& data, [[maybe_unused]] size_t line, [[maybe_unused]] size_t i) {
  const auto& field = data.*Member;
  // The single number is tested first: it takes no index, so the last branch would not compile for
  // it.
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int64_t>) {
    return field;
  } else if constexpr (requires { field[line][i]; }) {
    // Only a table accepts two indices. For lists of numbers, flags or bytes the test is false,
    // and `line` is ignored.
    return field[line][i];
  } else {
    return static_cast<int64_t>(field[i]);
  }
}

template <auto Member>
void SetEntry(Data& data, [[maybe_unused]] size_t line, [[maybe_unused]] size_t i, int64_t value) {
  auto& field = data.*Member;
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int64_t>) {
    field = value;
  } else if constexpr (requires { field[line][i]; }) {
    field[line][i] = value;
  } else {
    // Narrows the decoded number to the element type of the list: bool for the flags, uint8_t for
    // the masks and palettes.
    field[i] = static_cast<std::remove_cvref_t<decltype(field[i])>>(value);
  }
}

// Fills in the accessors made for Member. The entries thus share one type and fit one array,
// although the members behind them differ.
template <auto Member>
constexpr RulesField Accessed(RulesField field) {
  field.get = &GetEntry<Member>;
  field.set = &SetEntry<Member>;
  return field;
}

// Gives what one byte means to one field; fields that share a byte each get their own call. Byte
// 0xF3 at offset 0 is 3 for Data0Low and -1 for Data0High.
int64_t Decode(const RulesField& field, uint8_t byte) {
  using enum RulesCoding;
  switch (field.coding) {
    case Byte:
      return byte;
    case LowNibble:
    case Hue:
      return byte & 15;
    case HighNibble:
      return byte >> 4;
    case SignedLowNibble:
      return SignedNibble(byte);
    case SignedHighNibble:
      return SignedNibble(byte >> 4);
    case Low3Bits:
      return byte & 7;
    case HighNibbleTimes8:
      // Byte 0x53 gives 5 x 8 = 40 here, while Low3Bits takes 3 from the same byte.
      return (byte >> 4) * 8;
    case Low5Bits:
      return byte & 31;
    case BitSet:
      return Bit(byte, field.bit);
    case BitClear:
      // A zero byte therefore makes UnitUsesSupplies and UnitCanMove true.
      return !Bit(byte, field.bit);
  }
  return 0;
}

// What `value` adds to the field's byte.
uint8_t Encode(const RulesField& field, int64_t value) {
  using enum RulesCoding;
  // The conversion wraps modulo 2^64, so a negative value keeps its two's complement bits: -1
  // becomes 15 under the mask, and 0xF0 when multiplied by 16 and cut to a byte.
  const auto bits = static_cast<uint64_t>(value);
  switch (field.coding) {
    case LowNibble:
    case SignedLowNibble:
      return static_cast<uint8_t>(bits & 15);
    case HighNibble:
    case SignedHighNibble:
      return static_cast<uint8_t>(bits * 16);
    case HighNibbleTimes8:
      // The value is already 8 times the nibble, so doubling moves it into bits 4-7: 40 becomes
      // 0x50. A value that is not a multiple of 8 would set lower bits too.
      return static_cast<uint8_t>(bits * 2);
    case Byte:
    case Low3Bits:
    case Hue:
      // Nothing is masked here, so a Low3Bits value has to stay within 0 ... 7, or it would spill
      // into other bits of the byte it shares.
      return static_cast<uint8_t>(bits);
    case Low5Bits:
    case BitSet:
    case BitClear:
      // These add nothing, as their bits are already in the whole byte that Data32 or UnitMask
      // writes.
      break;
  }
  return 0;
}

// The entries of `field` that a read decodes.
size_t ReadEntries(const RulesField& field) {
  // For Data176 this is 4 x 4 - 2 = 14, so bytes 176 ... 189 are decoded and 190 and 191 are
  // passed over.
  return field.lines * field.count - field.unread;
}

}  // namespace

// Keeps shared bits from being added twice by EncodeRulesBytes. It also means that a change to
// AttackRange or to a flag alone never reaches the written bytes; Data32 or UnitMask has to change
// with it.
bool RulesField::Written() const {
  using enum RulesCoding;
  return coding != Low5Bits && coding != BitSet && coding != BitClear;
}

int64_t RulesField::Min() const {
  using enum RulesCoding;
  return coding == SignedLowNibble || coding == SignedHighNibble ? -8 : 0;
}

int64_t RulesField::Max() const {
  using enum RulesCoding;
  switch (coding) {
    case LowNibble:
    case HighNibble:
    case Hue:
      return 15;
    case SignedLowNibble:
    case SignedHighNibble:
    case Low3Bits:
      return 7;
    case HighNibbleTimes8:
      // The largest nibble, 15, times 8; together with Step this gives 0, 8 ... 120.
      return 120;
    case Low5Bits:
      return 31;
    case BitSet:
    case BitClear:
      return 1;
    case Byte:
      break;
  }
  return 255;
}

int64_t RulesField::Step() const {
  return coding == RulesCoding::HighNibbleTimes8 ? 8 : 1;
}

// A field of Data, named in rules.txt as in Data.
#define HALVORN_RULES_FIELD(member, ...) \
  Accessed<&Data::member>(RulesField{.name = #member, __VA_ARGS__})

std::span<const RulesField> RulesFields() {
  using enum RulesCoding;
  // Static, so the returned span stays valid. MoveSpeedPerTerrainTypeAndUnit starts at 255, just
  // past the image a save holds, and its 8 x 16 entries end at 382, the last rules byte; moving it
  // would change what saves restore.
  static constexpr RulesField kFields[] = {
      // Per unit type, 16 entries each.
      HALVORN_RULES_FIELD(Data0Low, .offset = 0, .count = 16, .coding = SignedLowNibble),
      HALVORN_RULES_FIELD(Data0High, .offset = 0, .count = 16, .coding = SignedHighNibble),
      HALVORN_RULES_FIELD(Data16Low, .offset = 16, .count = 16, .coding = LowNibble),
      HALVORN_RULES_FIELD(Data16High, .offset = 16, .count = 16, .coding = HighNibble),
      HALVORN_RULES_FIELD(Data32, .offset = 32, .count = 16),
      HALVORN_RULES_FIELD(AttackRange, .offset = 32, .count = 16, .coding = Low5Bits),
      HALVORN_RULES_FIELD(Data32_8, .offset = 32, .count = 16, .coding = BitSet, .bit = 3),
      HALVORN_RULES_FIELD(Data32_32, .offset = 32, .count = 16, .coding = BitSet, .bit = 5),
      HALVORN_RULES_FIELD(Data32_64, .offset = 32, .count = 16, .coding = BitSet, .bit = 6),
      HALVORN_RULES_FIELD(Data32_128, .offset = 32, .count = 16, .coding = BitSet, .bit = 7),
      HALVORN_RULES_FIELD(UnitScores, .offset = 48, .count = 16),
      HALVORN_RULES_FIELD(RecoveryRate, .offset = 64, .count = 16),
      HALVORN_RULES_FIELD(UnitMask, .offset = 80, .count = 16),
      HALVORN_RULES_FIELD(UnitMask0, .offset = 80, .count = 16, .coding = BitSet, .bit = 0),
      HALVORN_RULES_FIELD(UnitMask1, .offset = 80, .count = 16, .coding = BitSet, .bit = 1),
      HALVORN_RULES_FIELD(UnitMask2, .offset = 80, .count = 16, .coding = BitSet, .bit = 2),
      HALVORN_RULES_FIELD(UnitUsesSupplies, .offset = 80, .count = 16, .coding = BitClear,
                          .bit = 3),
      HALVORN_RULES_FIELD(UnitMask4, .offset = 80, .count = 16, .coding = BitSet, .bit = 4),
      HALVORN_RULES_FIELD(UnitMask5, .offset = 80, .count = 16, .coding = BitSet, .bit = 5),
      HALVORN_RULES_FIELD(UnitCanMove, .offset = 80, .count = 16, .coding = BitClear, .bit = 6),
      HALVORN_RULES_FIELD(UnitMask7, .offset = 80, .count = 16, .coding = BitSet, .bit = 7),
      HALVORN_RULES_FIELD(Data200Low, .offset = 200, .count = 16, .coding = Low3Bits),
      HALVORN_RULES_FIELD(UnitResupplyPerType, .offset = 200, .count = 16,
                          .coding = HighNibbleTimes8),
      HALVORN_RULES_FIELD(MenCountLimit, .offset = 416, .count = 16),
      HALVORN_RULES_FIELD(TankCountLimit, .offset = 432, .count = 16),
      // Per terrain type, 8 entries each.
      HALVORN_RULES_FIELD(TerrainMenAttack, .offset = 96, .count = 8),
      HALVORN_RULES_FIELD(TerrainTankAttack, .offset = 104, .count = 8),
      HALVORN_RULES_FIELD(TerrainMenDefence, .offset = 112, .count = 8),
      HALVORN_RULES_FIELD(TerrainTankDefence, .offset = 120, .count = 8),
      // Per formation, 8 entries each.
      HALVORN_RULES_FIELD(FormationMenAttack, .offset = 128, .count = 8),
      HALVORN_RULES_FIELD(FormationTankAttack, .offset = 136, .count = 8),
      HALVORN_RULES_FIELD(FormationMenDefence, .offset = 144, .count = 8),
      HALVORN_RULES_FIELD(FormationTankDefence, .offset = 152, .count = 8),
      HALVORN_RULES_FIELD(Data192, .offset = 192, .count = 8),
      // Single numbers; byte 172 stores nothing.
      HALVORN_RULES_FIELD(MinSupplyType, .offset = 160),
      HALVORN_RULES_FIELD(HexSizeInMiles, .offset = 161),
      HALVORN_RULES_FIELD(Data162, .offset = 162),
      HALVORN_RULES_FIELD(Data163, .offset = 163),
      HALVORN_RULES_FIELD(MaxResupplyAmount, .offset = 164),
      HALVORN_RULES_FIELD(MaxSupplyTransportCost, .offset = 165),
      HALVORN_RULES_FIELD(AvgDailySupplyUse, .offset = 166),
      HALVORN_RULES_FIELD(Data167, .offset = 167),
      HALVORN_RULES_FIELD(MinutesPerTick, .offset = 168),
      HALVORN_RULES_FIELD(UnitUpdatesPerTimeIncrement, .offset = 169),
      HALVORN_RULES_FIELD(MenMultiplier, .offset = 170),
      HALVORN_RULES_FIELD(TanksMultiplier, .offset = 171),
      HALVORN_RULES_FIELD(Data173, .offset = 173),
      HALVORN_RULES_FIELD(Data174, .offset = 174),
      HALVORN_RULES_FIELD(Data175, .offset = 175),
      // Tables, row after row. The last two cells of Data176 (bytes 190 and 191) are written
      // but never read.
      HALVORN_RULES_FIELD(Data176, .offset = 176, .lines = 4, .count = 4, .unread = 2),
      HALVORN_RULES_FIELD(FormationChangeSpeed, .offset = 216, .lines = 2, .count = 8),
      HALVORN_RULES_FIELD(MoveSpeedPerTerrainTypeAndUnit, .offset = 255, .lines = 8, .count = 16),
      // Per side, side 0 then side 1.
      HALVORN_RULES_FIELD(ResupplyRate, .offset = 232, .count = 2),
      HALVORN_RULES_FIELD(MenReplacementRate, .offset = 234, .count = 2),
      HALVORN_RULES_FIELD(TankReplacementRate, .offset = 236, .count = 2),
      HALVORN_RULES_FIELD(SideColor, .offset = 248, .count = 2, .coding = Hue),
      HALVORN_RULES_FIELD(Data252, .offset = 252, .count = 2),
      // The tables after the rules bytes.
      HALVORN_RULES_FIELD(PossibleWeather, .offset = 384, .count = 16),
      HALVORN_RULES_FIELD(DaytimePalette, .offset = 400, .count = 8),
      HALVORN_RULES_FIELD(NightPalette, .offset = 408, .count = 8),
  };
  return kFields;
}

#undef HALVORN_RULES_FIELD

void DecodeRulesByte(size_t offset, uint8_t value, Data& data) {
  // The loop goes on after a match because a byte can feed several fields: byte 32 sets entry 0 of
  // Data32, of AttackRange and of the four Data32 flags.
  for (const RulesField& field : RulesFields()) {
    // The first comparison guards the second, whose unsigned subtraction would wrap for an offset
    // below the field.
    if (offset < field.offset || offset - field.offset >= ReadEntries(field)) continue;
    const size_t k = offset - field.offset;
    field.set(data, k / field.count, k % field.count, Decode(field, value));
  }
}

void EncodeRulesBytes(const Data& data, std::span<uint8_t> bytes) {
  // The fields add to their bytes below, so whatever the caller left there has to go first.
  std::ranges::fill(bytes, uint8_t{0});
  for (const RulesField& field : RulesFields()) {
    if (!field.Written()) continue;
    // Runs over all entries, the unread ones included, unlike the decoder.
    for (size_t k = 0; k < field.lines * field.count; ++k) {
      const size_t at = field.offset + k;
      // Offsets only rise within a field, so the rest of this one lies outside as well; later
      // fields may still fit. With a 255-byte image the move speeds stop here at their first
      // entry.
      if (at >= bytes.size()) break;
      const int64_t value = field.get(data, k / field.count, k % field.count);
      // Adding works like merging bits as long as the fields sharing a byte use separate bits:
      // UnitResupplyPerType 40 and Data200Low 3 give 0x50 + 3 = 0x53.
      bytes[at] = static_cast<uint8_t>(bytes[at] + Encode(field, value));
    }
  }
}

std::span<const RulesWordList, kRulesSegmentCount> RulesWordLists() {
  // The position is the segment number, as ParseData stores segment k through entry k. Functions
  // are used instead of member pointers because segments 6 and 8 are the two elements of one
  // member, UnitNames.
  static constexpr std::array<RulesWordList, kRulesSegmentCount> kWordLists = {{
      {"UnitTypes", [](Data& d) -> Data::Words& { return d.UnitTypes; }},
      {"Strings1", [](Data& d) -> Data::Words& { return d.Strings1; }},
      {"Formations", [](Data& d) -> Data::Words& { return d.Formations; }},
      {"Experience", [](Data& d) -> Data::Words& { return d.Experience; }},
      {"Strings4", [](Data& d) -> Data::Words& { return d.Strings4; }},
      {"Equipments", [](Data& d) -> Data::Words& { return d.Equipments; }},
      {"UnitNames0", [](Data& d) -> Data::Words& { return d.UnitNames[0]; }},
      {"Strings7", [](Data& d) -> Data::Words& { return d.Strings7; }},
      {"UnitNames1", [](Data& d) -> Data::Words& { return d.UnitNames[1]; }},
      {"Strings9", [](Data& d) -> Data::Words& { return d.Strings9; }},
      {"Months", [](Data& d) -> Data::Words& { return d.Months; }},
      {"Sides", [](Data& d) -> Data::Words& { return d.Sides; }},
      {"Weather", [](Data& d) -> Data::Words& { return d.Weather; }},
      {"Colors", [](Data& d) -> Data::Words& { return d.Colors; }},
  }};
  return kWordLists;
}

}  // namespace halvorn::data
