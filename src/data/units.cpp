/*
 * Converts units between 16-byte records and Unit values, and turns the numbers in a record into
 * names and generals. ReadUnits unpacks the file or skips its leading bytes, ParseUnits walks the
 * records of side 0 and then side 1, and ParseUnit decodes each; Units::Write puts them out in the
 * same order. The record layout is spelled out in both Unit::Write and ParseUnit, so a change to
 * one needs its counterpart in the other.
 */
#include "data/units.h"

#include <algorithm>
#include <cstdio>

#include "base/saturate.h"
#include "data/bits.h"
#include "data/game_rules.h"
#include "data/packed.h"
#include "data/word_list.h"

namespace halvorn::data {
namespace {

// The morale of a last record that lacks its final byte.
constexpr uint8_t kMissingMorale = 100;

// A field of `width` bits placed at bit `shift` of a record byte.
uint8_t Field(int64_t value, int width, int shift) {
  // The mask comes before the shift, so an oversized value loses its high bits and leaves
  // neighbouring fields alone: Field(9, 3, 4) is (9 & 7) << 4, or 16.
  return static_cast<uint8_t>((static_cast<uint64_t>(value) & ((1u << width) - 1)) << shift);
}

uint8_t Flag(bool value, int shift) {
  return static_cast<uint8_t>(value ? 1u << shift : 0u);
}

}  // namespace

// Bit 3 is stored inverted: it is set when there is no supply line. A supplied unit in the game
// and seen by the enemy, with no other flag, gives 0xC0.
uint8_t Unit::StateByte() const {
  return Flag(InContactWithEnemy, 0) | Flag(IsUnderAttack, 1) | Flag(State2, 2) |
         Flag(!HasSupplyLine, 3) | Flag(State4, 4) | Flag(HasLocalCommand, 5) |
         Flag(SeenByEnemy, 6) | Flag(IsInGame, 7);
}

void Unit::Write(std::vector<uint8_t>& out) const {
  // The order of the entries is the byte order of the record. Bytes 11 and 12 hold the objective
  // of a unit in the game, or the arrival data of one that is not. Byte 6 is written from Fatigue
  // alone, and ParseUnit loads it into both Fatigue and VariantBitmap.
  const std::array<uint8_t, kUnitRecordSize> record = {
      StateByte(),
      SaturatedU8(XY.X),
      SaturatedU8(XY.Y),
      SaturatedU8(MenCount),
      SaturatedU8(TankCount),
      static_cast<uint8_t>(Field(Formation, 3, 0) | Field(SupplyUnit, 3, 4) |
                           Flag(LongRangeAttack, 7)),
      SaturatedU8(Fatigue),
      static_cast<uint8_t>(Field(Type, 4, 0) | Field(ColorPalette, 4, 4)),
      Field(NameIndex, 7, 0),
      static_cast<uint8_t>(Field(TargetFormation, 3, 0) | Flag(OrderBit4, 3) |
                           Field(static_cast<int64_t>(Order), 2, 4)),
      SaturatedU8(GeneralIndex),
      SaturatedU8(IsInGame ? Objective.X : HalfDaysUntilAppear),
      SaturatedU8(IsInGame ? Objective.Y : InvAppearProbability),
      0,
      SaturatedU8(SupplyLevel),
      SaturatedU8(Morale),
  };
  out.insert(out.end(), record.begin(), record.end());
}

std::string Unit::FullName() const {
  return Name + " " + TypeName;
}

bool Unit::IsVisible() const {
  return IsInGame && (InContactWithEnemy || SeenByEnemy);
}

void Unit::ClearState() {
  InContactWithEnemy = IsUnderAttack = State2 = State4 = false;
  // With IsInGame false, Write stores the arrival fields in bytes 11 and 12 and no longer the
  // objective.
  HasLocalCommand = SeenByEnemy = IsInGame = false;
  // True is the cleared value here, since the bit is inverted; StateByte then gives 0.
  HasSupplyLine = true;
}

void Units::Write(std::vector<uint8_t>& out) const {
  for (const auto& side : sides) {
    for (const auto& unit : side) unit.Write(out);
    // Zero records fill up a short side, because ParseUnits tells the side from the record's
    // number alone. They read back as units not in the game. A side must not exceed kUnitsPerSide,
    // or side 1 would start too late.
    if (side.size() < kUnitsPerSide)
      out.insert(out.end(), (kUnitsPerSide - side.size()) * kUnitRecordSize, uint8_t{0});
  }
}

// A null table skips its lookup and leaves only the number in the unit.
Result<Unit> ParseUnit(std::span<const uint8_t, kUnitRecordSize> r,
                       const std::vector<std::string>* unitTypeNames,
                       const std::vector<std::string>* unitNames,
                       const std::vector<General>* generals) {
  // Byte 5 as 0xA3, for example, gives formation 3, supply unit 2 and a long range attack.
  Unit u{
      .InContactWithEnemy = Bit(r[0], 0),
      .IsUnderAttack = Bit(r[0], 1),
      .State2 = Bit(r[0], 2),
      .HasSupplyLine = !Bit(r[0], 3),
      .State4 = Bit(r[0], 4),
      .HasLocalCommand = Bit(r[0], 5),
      .SeenByEnemy = Bit(r[0], 6),
      .IsInGame = Bit(r[0], 7),
      .XY = {r[1], r[2]},
      .MenCount = r[3],
      .TankCount = r[4],
      .Formation = r[5] & 7,
      .SupplyUnit = (r[5] >> 4) & 7,
      .LongRangeAttack = Bit(r[5], 7),
      .Type = r[7] & 15,
      .ColorPalette = r[7] >> 4,
      .NameIndex = r[8] & 127,
      .TargetFormation = r[9] & 7,
      .OrderBit4 = Bit(r[9], 3),
      .Order = static_cast<OrderType>((r[9] >> 4) & 3),
      .GeneralIndex = r[10],
      .SupplyLevel = r[14],
      .Morale = r[15],
      .VariantBitmap = r[6],
      .Fatigue = r[6],
  };
  if (unitTypeNames) {
    // An unknown type fails the whole parse, unlike an unknown general below.
    if (static_cast<size_t>(u.Type) >= unitTypeNames->size())
      return Errorf("invalid unit type number: {}", u.Type);
    u.TypeName = (*unitTypeNames)[static_cast<size_t>(u.Type)];
  }
  if (unitNames) u.Name = WordAt(*unitNames, u.NameIndex);
  // An empty list is skipped, as it has no entry 0 to fall back on.
  if (generals && !generals->empty()) {
    if (static_cast<size_t>(u.GeneralIndex) >= generals->size()) {
      fmt::print(stdout, "Too large general index. Expected <{}, got {}\n", generals->size(),
                 u.GeneralIndex);
      // The stored index changes too, so a later Write puts out 0 and not the number that was
      // read.
      u.GeneralIndex = 0;
    }
    u.General = (*generals)[static_cast<size_t>(u.GeneralIndex)];
  }
  if (u.IsInGame) {
    u.Objective = {r[11], r[12]};
  } else {
    u.HalfDaysUntilAppear = r[11];
    u.InvAppearProbability = r[12];
  }
  return u;
}

Result<Units> ParseUnits(ByteReader& data, const std::vector<std::string>& unitTypeNames,
                         const std::array<std::vector<std::string>, 2>& unitNames,
                         const Generals& generals) {
  constexpr size_t kRecords = 2 * kUnitsPerSide;
  Units units;
  for (auto& side : units.sides) side.reserve(kUnitsPerSide);
  for (size_t i = 0; i < kRecords; ++i) {
    // A local copy gives ParseUnit its full-size record and leaves room to fill in a missing last
    // byte.
    std::array<uint8_t, kUnitRecordSize> record{};
    const size_t available = std::min(kUnitRecordSize, data.Remaining());
    // No more is asked for than remains, so the result is taken without a check.
    auto bytes = *data.Bytes(available);
    std::copy(bytes.begin(), bytes.end(), record.begin());
    // Only the very last record may be short, and by one byte only: 15 bytes pass there, while 14
    // there or 15 in an earlier record are an error.
    const bool lastLacksMorale = i == kRecords - 1 && available == kUnitRecordSize - 1;
    if (lastLacksMorale) {
      record.back() = kMissingMorale;
    } else if (available < kUnitRecordSize) {
      return Errorf("too short unit {} data, {} bytes", i, available);
    }
    const Side side = kSides[i / kUnitsPerSide];
    auto unit =
        ParseUnit(record, &unitTypeNames, &unitNames[side.Index()], &generals[side.Index()]);
    if (!unit) return Errorf("error parsing unit {} ({})", i, unit.error());
    unit->Side = side;
    // Taken before the push, so Index equals the unit's place in its side's list.
    unit->Index = static_cast<int64_t>(units[side].size());
    units[side].push_back(std::move(*unit));
  }
  return units;
}

Result<Units> ReadUnits(const atr::FileSystem& fsys, std::string_view filename, Game game,
                        const std::vector<std::string>& unitTypeNames,
                        const std::array<std::vector<std::string>, 2>& unitNames,
                        const Generals& generals) {
  auto bytes = fsys.ReadFile(filename);
  if (!bytes) return Errorf("cannot read units file {} ({})", filename, bytes.error());
  std::span<const uint8_t> records = *bytes;
  // Declared outside the branch because records may point into it until ParseUnits is done.
  std::vector<uint8_t> unpacked;
  if (GameRulesOf(game).packedFiles) {
    auto result = TRY(UnpackFile(records));
    unpacked = std::move(result);
    records = unpacked;
  } else {
    // A plain file starts with two bytes that carry nothing for us.
    constexpr size_t kSkipped = 2;
    // Must come before subspan, whose offset may not lie beyond the end of the data.
    if (bytes->size() < kSkipped)
      return Errorf("cannot parse units file {} (shorter than its {} leading bytes)", filename,
                    kSkipped);
    records = records.subspan(kSkipped);
  }
  ByteReader reader(records);
  auto units = ParseUnits(reader, unitTypeNames, unitNames, generals);
  if (!units) return Errorf("cannot parse units file {} ({})", filename, units.error());
  return units;
}

}  // namespace halvorn::data
