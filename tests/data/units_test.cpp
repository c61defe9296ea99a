/*
 * Checks decoding and encoding of 16-byte unit and general records, the whole files built from
 * them, and the text forms of a unit. ParseUnit decodes one record and looks up its type name,
 * unit name and general in lists the caller supplies; ParseUnits does so for 128 records, 64 for
 * each side, with that side's lists; ReadUnits first removes two leading bytes or, for game 2,
 * unpacks the file. Write goes the other way, and several tests write and parse again to show
 * which fields survive.
 */
#include "data/units.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "atr/host_directory.h"
#include "data/generals.h"
#include "support/concat_bytes.h"
#include "support/temp_dir.h"

namespace halvorn::data {
namespace {

using Words = std::vector<std::string>;
using Record = std::array<uint8_t, kUnitRecordSize>;

// A .GEN record: the four data bytes and a name padded with zeros to 12 bytes.
std::vector<uint8_t> GeneralRecord(std::array<uint8_t, 4> data, std::string_view name) {
  std::vector<uint8_t> bytes(16, 0);
  std::copy(data.begin(), data.end(), bytes.begin());
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 12), bytes.begin() + 4);
  return bytes;
}

General NamedGeneral(std::string name) {
  return General{.Name = std::move(name)};
}

TEST(ParseGenerals, DecodesTheRecordFields) {
  // In bytes 1 to 3 the low half is the rating, and in bytes 1 and 2 the high half is a signed
  // number: 0xF7 gives Attack 7 and -1, 0x8C gives Defence 12 and -8. 0xA5 has bits 0, 2, 5 and 7
  // set, which become the four true flags. Zeros at the end of a name are removed, but trailing
  // spaces and a zero in the middle stay.
  const auto file = Concat({GeneralRecord({0xA5, 0xF7, 0x8C, 0xF3}, "SMITH   "),
                            GeneralRecord({0, 0, 0, 0}, "ROMMEL"),
                            GeneralRecord({0, 0, 0, 0}, std::string_view("A\0B", 3))});
  auto generals = ParseGenerals(file);
  ASSERT_TRUE(generals) << generals.error().message;
  const General& g = (*generals)[0][0];
  EXPECT_EQ(g, (General{.Data0 = 0xA5,
                        .Data0_0 = true,
                        .Data0_2 = true,
                        .Data0_5 = true,
                        .Data0_7 = true,
                        .Attack = 7,
                        .Data1High = -1,
                        .Defence = 12,
                        .Data2High = -8,
                        .Movement = 3,
                        .Name = "SMITH   "}));
  EXPECT_EQ((*generals)[0][1].Name, "ROMMEL");
  EXPECT_EQ((*generals)[0][2].Name, std::string("A\0B", 3));
}

TEST(ParseGenerals, AShortFileLeavesTheMissingGeneralsZero) {
  // Four records, then a fifth cut inside its name.
  std::vector<uint8_t> file;
  for (int k = 0; k < 4; ++k) file = Concat({file, GeneralRecord({1, 2, 3, 4}, "G")});
  // The fifth record has its four data bytes and only two of the twelve name bytes, which is
  // enough: it keeps its data and the name AB. The 9 sets bits 0 and 3.
  file = Concat({file, {9, 0, 0, 0, 'A', 'B'}});
  auto generals = ParseGenerals(file);
  ASSERT_TRUE(generals) << generals.error().message;
  ASSERT_EQ((*generals)[0].size(), 8u);
  ASSERT_EQ((*generals)[1].size(), 8u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ((*generals)[0][k].Movement, 4);
  EXPECT_EQ((*generals)[0][4],
            (General{.Data0 = 9, .Data0_0 = true, .Data0_3 = true, .Name = "AB"}));
  for (int k = 5; k < 8; ++k) EXPECT_EQ((*generals)[0][k], General{});
  for (const auto& g : (*generals)[1]) EXPECT_EQ(g, General{});

  auto empty = ParseGenerals({});
  ASSERT_TRUE(empty);
  EXPECT_EQ((*empty)[1].size(), 8u);
}

TEST(ReadGenerals, ReadsSidesAndWrapsErrors) {
  std::vector<uint8_t> full;
  for (int k = 0; k < 16; ++k)
    full = Concat({full, GeneralRecord({0, 0, 0, 0}, std::to_string(k))});
  testing::TempDir dir;
  dir.write("FULL.GEN", full);
  // The second record stops after two of its four data bytes, and this is an error, unlike the cut
  // inside a name accepted above.
  dir.write("CUT.GEN", Concat({GeneralRecord({0, 0, 0, 0}, "A"), {1, 2}}));
  const atr::HostDirectory fsys(dir.path());

  auto generals = ReadGenerals(fsys, "FULL.GEN");
  ASSERT_TRUE(generals) << generals.error().message;
  EXPECT_EQ((*generals)[0][7].Name, "7");
  EXPECT_EQ((*generals)[1][0].Name, "8");
  EXPECT_EQ((*generals)[1][7].Name, "15");
  EXPECT_EQ(ReadGenerals(fsys, "CUT.GEN").error().message,
            "cannot parse generals file CUT.GEN (unexpected EOF)");
  EXPECT_EQ(ReadGenerals(fsys, "NONE.GEN").error().message,
            "cannot read generals file NONE.GEN (file does not exist)");
}

// The word lists and generals of the unit tests.
const Words kTypeNames = {"INF", "ARM", "ART"};
const std::array<Words, 2> kUnitNames = {Words{"1ST", "2ND"}, Words{"A", "B", "C"}};
const Generals kGenerals = {
    std::vector{NamedGeneral("PATTON"), NamedGeneral("BRADLEY")},
    std::vector{NamedGeneral("ROMMEL"), NamedGeneral("MODEL"), NamedGeneral("KLUGE")},
};

Result<Unit> ParseSide0(const Record& record) {
  return ParseUnit(record, &kTypeNames, &kUnitNames[0], &kGenerals[0]);
}

TEST(ParseUnit, DecodesEveryField) {
  // Byte 5, 0xD5, splits into Formation 5 in bits 0 to 2, SupplyUnit 5 in bits 4 to 6 and
  // LongRangeAttack in bit 7. Byte 7, 0x92, is type 2 with colour 9, and byte 9, 0x2B, holds
  // target formation 3, OrderBit4 in bit 3 and order 2, Attack, above it. Byte 6 fills both
  // VariantBitmap and Fatigue, and byte 13, here 99, leaves no trace in the result.
  const Record record = {0x88, 11,   12, 200, 50, 0xD5, 0x81, 0x92,
                         0x81, 0x2B, 1,  10,  20, 99,   77,   66};
  auto unit = ParseSide0(record);
  ASSERT_TRUE(unit) << unit.error().message;
  Unit expected{
      .HasSupplyLine = false,
      .IsInGame = true,
      .XY = {11, 12},
      .MenCount = 200,
      .TankCount = 50,
      .Formation = 5,
      .SupplyUnit = 5,
      .LongRangeAttack = true,
      .Type = 2,
      .TypeName = "ART",
      .ColorPalette = 9,
      .NameIndex = 1,
      .Name = "2ND",
      .TargetFormation = 3,
      .OrderBit4 = true,
      .Order = OrderType::Attack,
      .GeneralIndex = 1,
      .General = NamedGeneral("BRADLEY"),
      .SupplyLevel = 77,
      .Morale = 66,
      .VariantBitmap = 0x81,
      .Fatigue = 0x81,
      .Objective = {10, 20},
  };
  EXPECT_EQ(*unit, expected);
}

TEST(ParseUnit, StateFlagsAndTheBytesThatDependOnThem) {
  struct Case {
    uint8_t state;
    std::array<bool, 8> flags;  // in record bit order, bit 3 as HasSupplyLine
  };
  // Bit 3 is stored inverted: set means no supply line, so state 0x00 has HasSupplyLine true, and
  // so has a unit after ClearState.
  const Case cases[] = {
      {0x00, {false, false, false, true, false, false, false, false}},
      {0x88, {false, false, false, false, false, false, false, true}},
      {0x77, {true, true, true, true, true, true, true, false}},
  };
  for (const auto& c : cases) {
    auto unit = ParseSide0({c.state, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20});
    ASSERT_TRUE(unit);
    const std::array<bool, 8> flags = {
        unit->InContactWithEnemy, unit->IsUnderAttack, unit->State2,
        unit->HasSupplyLine,      unit->State4,        unit->HasLocalCommand,
        unit->SeenByEnemy,        unit->IsInGame};
    EXPECT_EQ(flags, c.flags) << int{c.state};
    EXPECT_EQ(unit->StateByte(), c.state);
    // Bytes 11 and 12 have two meanings: the objective for a unit in the game, otherwise
    // HalfDaysUntilAppear and InvAppearProbability. The pair that does not apply stays zero.
    if (unit->IsInGame) {
      EXPECT_EQ(unit->Objective, (UnitCoords{10, 20}));
      EXPECT_EQ(unit->HalfDaysUntilAppear, 0);
      EXPECT_EQ(unit->InvAppearProbability, 0);
    } else {
      EXPECT_EQ(unit->Objective, (UnitCoords{0, 0}));
      EXPECT_EQ(unit->HalfDaysUntilAppear, 10);
      EXPECT_EQ(unit->InvAppearProbability, 20);
    }
    unit->ClearState();
    EXPECT_EQ(unit->StateByte(), 0);
    EXPECT_TRUE(unit->HasSupplyLine);
  }
}

TEST(ParseUnit, ListsThatAreAbsentOrTooShort) {
  // Type 3 is beyond the three type names; name index 5 beyond the two names.
  const Record record = {0, 0, 0, 0, 0, 0, 0, 3, 5, 0, 1};
  // With a type list, a number beyond it is an error, while a name index beyond its list only
  // leaves the name empty. Without the type list the same number passes and TypeName stays empty.
  EXPECT_EQ(ParseSide0(record).error().message, "invalid unit type number: 3");

  auto unit = ParseUnit(record, nullptr, &kUnitNames[0], nullptr);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->TypeName, "");
  EXPECT_EQ(unit->Name, "");
  EXPECT_EQ(unit->General, General{});
  EXPECT_EQ(unit->GeneralIndex, 1);

  const std::vector<General> noGenerals;
  unit = ParseUnit(record, nullptr, nullptr, &noGenerals);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->General, General{});
}

TEST(ParseUnit, AGeneralIndexBeyondTheGeneralsWarnsAndTakesGeneralZero) {
  const std::vector<General> eight(8, NamedGeneral("X"));
  std::vector<General> generals = eight;
  generals[0] = NamedGeneral("FIRST");
  ::testing::internal::CaptureStdout();
  // Byte 10 asks for general 9 of 8. Parsing goes on with a warning on standard output, so the
  // capture has to start before this call, and GeneralIndex is rewritten to 0 to agree with the
  // general stored.
  auto unit = ParseUnit(Record{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, nullptr, nullptr, &generals);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Too large general index. Expected <8, got 9\n");
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->General.Name, "FIRST");
  EXPECT_EQ(unit->GeneralIndex, 0);
}

// 128 records whose byte 8 (the name index) holds the record number modulo 2 and whose byte
// 15 (the morale) holds the record number; all of type 0.
std::vector<uint8_t> UnitRecords(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    if (i % 16 == 8) bytes[i] = static_cast<uint8_t>(i / 16 % 2);
    if (i % 16 == 15) bytes[i] = static_cast<uint8_t>(i / 16);
  }
  return bytes;
}

Result<Units> Parse(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  return ParseUnits(reader, kTypeNames, kUnitNames, kGenerals);
}

TEST(ParseUnits, SplitsTheRecordsBySideWithTheirSidesListsAndGenerals) {
  auto units = Parse(UnitRecords(2048));
  ASSERT_TRUE(units) << units.error().message;
  ASSERT_EQ(units->sides[0].size(), 64u);
  ASSERT_EQ(units->sides[1].size(), 64u);
  for (Side side : kSides) {
    for (int64_t index = 0; index < 64; ++index) {
      const Unit& unit = (*units)[side][static_cast<size_t>(index)];
      EXPECT_EQ(unit.Side, side);
      EXPECT_EQ(unit.Index, index);
      // Morale carries the record number within the whole file, so it shows which record became
      // which unit: record 67 must be side 1, index 3.
      EXPECT_EQ(unit.Morale, static_cast<int64_t>(side.Index()) * 64 + index);
      EXPECT_EQ(unit.TypeName, "INF");
    }
  }
  EXPECT_EQ((*units)[kSide0][1].Name, "2ND");
  EXPECT_EQ((*units)[kSide1][1].Name, "B");
  EXPECT_EQ((*units)[kSide0][0].General.Name, "PATTON");
  EXPECT_EQ((*units)[kSide1][0].General.Name, "ROMMEL");
}

TEST(ParseUnits, TheLastRecordMayLackItsMorale) {
  auto units = Parse(UnitRecords(2047));
  ASSERT_TRUE(units) << units.error().message;
  // A last record of 15 bytes is accepted, and its morale becomes 100, not the 127 that the full
  // file would hold.
  EXPECT_EQ((*units)[kSide1][63].Morale, 100);
  EXPECT_EQ((*units)[kSide1][62].Morale, 126);
}

TEST(ParseUnits, Errors) {
  auto badType = UnitRecords(2048);
  badType[70 * 16 + 7] = 3;
  struct Case {
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // Only the very last record may be one byte short: 2046 bytes leave 14 for unit 127, and 31
  // bytes leave 15 for unit 1, which is not the last. Units are numbered through both sides, so 70
  // is side 1, index 6.
  const Case cases[] = {
      {{}, "too short unit 0 data, 0 bytes"},
      {UnitRecords(2046), "too short unit 127 data, 14 bytes"},
      {UnitRecords(16 + 15), "too short unit 1 data, 15 bytes"},
      {badType, "error parsing unit 70 (invalid unit type number: 3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.bytes).error().message, c.message);
}

TEST(UnitWrite, ARecordWrittenAndParsedAgainKeepsItsFields) {
  auto inGame =
      ParseSide0({0xE5, 11, 12, 200, 50, 0xD5, 0x81, 0x92, 0x81, 0x2B, 1, 10, 20, 0, 77, 66});
  auto waiting = ParseSide0({0x0A, 1, 2, 3, 4, 0x72, 0x04, 0xF1, 0x7F, 0x3C, 0, 30, 40, 0, 5, 6});
  ASSERT_TRUE(inGame && waiting);
  for (Unit unit : {*inGame, *waiting}) {
    unit.Fatigue = 7;
    // Each unit gets values in the fields its state does not store, to show that Write leaves them
    // out: bytes 11 and 12 carry the objective of a unit in the game and the appearance values of
    // one still waiting.
    unit.HalfDaysUntilAppear = unit.IsInGame ? 8 : unit.HalfDaysUntilAppear;
    unit.Objective = unit.IsInGame ? unit.Objective : UnitCoords{9, 9};
    std::vector<uint8_t> bytes;
    unit.Write(bytes);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[13], 0);
    Record written;
    std::copy(bytes.begin(), bytes.end(), written.begin());
    auto parsed = ParseSide0(written);
    ASSERT_TRUE(parsed);
    // Write stores Fatigue in byte 6, and parsing fills VariantBitmap from the same byte, so the 7
    // comes back in both and the earlier variants are not kept.
    unit.VariantBitmap = 7;
    if (unit.IsInGame) {
      unit.HalfDaysUntilAppear = 0;
    } else {
      unit.Objective = {};
    }
    EXPECT_EQ(*parsed, unit);
  }
}

// Whole-byte fields are held to 0..255 (a save must not turn 262 men into 6); bit fields keep
// their low bits.
TEST(UnitWrite, SaturatesByteFieldsAndKeepsTheLowBitsOfBitFields) {
  const Unit unit{
      .HasSupplyLine = true,
      .XY = {300, -1},
      .MenCount = 262,
      .Formation = 9,
      .SupplyUnit = 15,
      .Type = 17,
      .ColorPalette = 31,
      .NameIndex = 255,
      .TargetFormation = 8,
      .Order = static_cast<OrderType>(6),
      .GeneralIndex = 256,
      .Morale = -1,
      .HalfDaysUntilAppear = 513,
  };
  std::vector<uint8_t> bytes;
  unit.Write(bytes);
  // X 300, men 262, general 256 and half-days 513 become 255, while Y and morale of -1 become 0.
  // Of the bit fields, formation 9 keeps 1 and supply unit 15 keeps 7, giving 0x71; type 17 keeps
  // 1 and colour 31 keeps 15, giving 0xF1; order 6 keeps 2, giving 0x20.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 255, 0, 255, 0, 0x71, 0, 0xF1, 0x7F, 0x20, 255, 255, 0,
                                         0, 0, 0}));
}

TEST(UnitsWrite, PadsEachSideTo64RecordsAndParsesBack) {
  auto parsed = Parse(UnitRecords(2048));
  ASSERT_TRUE(parsed);
  Units units = *parsed;
  // Side 0 loses its last four units. Write has to fill their place with zeros, from 60 * 16 = 960
  // up to 1024, because ParseUnits finds side 1 by its position at record 64.
  units[kSide0].resize(60);
  for (auto& unit : units[kSide0]) unit.Morale = 1;
  std::vector<uint8_t> bytes = {0xAA};
  units.Write(bytes);
  ASSERT_EQ(bytes.size(), 1u + 2048u);
  EXPECT_EQ(bytes[0], 0xAA);
  for (size_t i = 960; i < 1024; ++i) EXPECT_EQ(bytes[1 + i], 0) << i;

  auto again = Parse(std::span(bytes).subspan(1));
  ASSERT_TRUE(again) << again.error().message;
  ASSERT_EQ((*again)[kSide0].size(), 64u);
  for (size_t i = 0; i < 60; ++i) EXPECT_EQ((*again)[kSide0][i], units[kSide0][i]);
  // A padding record is complete, so its morale reads as 0 and not as the 100 given for a missing
  // last byte.
  EXPECT_EQ((*again)[kSide0][60].Morale, 0);
  EXPECT_EQ((*again)[kSide1], units[kSide1]);
}

TEST(ReadUnits, SkipsTwoBytesOrUnpacksAndWrapsErrors) {
  const auto records = UnitRecords(2047);
  testing::TempDir dir;
  dir.write("OK.UNI", Concat({{0xFF, 0xFF}, records}));
  dir.write("SHORT.UNI", Concat({{0xFF, 0xFF}, UnitRecords(2046)}));
  dir.write("TINY.UNI", std::vector<uint8_t>{0xFF});
  // Packed: escape 0xFE, expected size 7 * 256 + 255 + 1 = 2048, then one record of morale 42.
  dir.write("PACKED.UNI", std::vector<uint8_t>{0xFE, 0xFF, 0x00, 0x00, 0x07, 0, 0, 0, 0, 0, 0,
                                               0,    0,    0,    0,    0,    0, 0, 0, 0, 42});
  dir.write("BADPACK.UNI", std::vector<uint8_t>{0xFE, 0x00, 0x02, 0x00, 0x00});
  dir.write("BADTYPE.UNI",
            std::vector<uint8_t>{0xFE, 0xFF, 0x00, 0x00, 0x07, 0, 0, 0, 0, 0, 0, 0, 3});
  const atr::HostDirectory fsys(dir.path());
  auto read = [&](std::string_view name, Game game) {
    return ReadUnits(fsys, name, game, kTypeNames, kUnitNames, kGenerals);
  };

  // Games 0 and 1 use the same unpacked form. The two 0xFF bytes must be skipped; read as data
  // they would shift every field by two.
  for (Game game : {0, 1}) {
    auto units = read("OK.UNI", game);
    ASSERT_TRUE(units) << units.error().message;
    EXPECT_EQ(*units, *Parse(records));
  }
  auto packed = read("PACKED.UNI", 2);
  ASSERT_TRUE(packed) << packed.error().message;
  EXPECT_EQ((*packed)[kSide0][0].Morale, 42);
  EXPECT_EQ((*packed)[kSide1].size(), 64u);

  struct Case {
    const char* name;
    Game game;
    const char* message;
  };
  // Parse errors are wrapped with the file name, around the unit number where one applies. A
  // failure to unpack, as for BADPACK.UNI, comes through as it is.
  const Case cases[] = {
      {"SHORT.UNI", 0, "cannot parse units file SHORT.UNI (too short unit 127 data, 14 bytes)"},
      {"TINY.UNI", 1, "cannot parse units file TINY.UNI (shorter than its 2 leading bytes)"},
      {"BADPACK.UNI", 2, "invalid packed file size -511"},
      {"BADTYPE.UNI", 2,
       "cannot parse units file BADTYPE.UNI (error parsing unit 0 (invalid unit type number: 3))"},
      {"NONE.UNI", 0, "cannot read units file NONE.UNI (file does not exist)"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.name, c.game).error().message, c.message);
}

TEST(Unit, NamesVisibilityAndOrderText) {
  Unit unit{.TypeName = "INF", .Name = "1ST"};
  EXPECT_EQ(unit.FullName(), "1ST INF");

  struct Case {
    bool inGame, contact, seen, visible;
  };
  const Case cases[] = {{true, true, false, true},
                        {true, false, true, true},
                        {true, false, false, false},
                        {false, true, true, false}};
  for (const auto& c : cases) {
    unit.IsInGame = c.inGame;
    unit.InContactWithEnemy = c.contact;
    unit.SeenByEnemy = c.seen;
    EXPECT_EQ(unit.IsVisible(), c.visible);
  }

  EXPECT_EQ(ToString(OrderType::Reserve), "RESERVE");
  EXPECT_EQ(ToString(OrderType::Defend), "DEFEND");
  EXPECT_EQ(fmt::format("{}", OrderType::Attack), "ATTACK");
  EXPECT_EQ(ToString(OrderType::Move), "MOVE");
  EXPECT_EQ(ToString(static_cast<OrderType>(7)), "OrderType(7)");
}

TEST(Unit, FullStringListsEveryField) {
  auto unit =
      ParseSide0({0x88, 11, 12, 200, 50, 0xD5, 0x05, 0x92, 0x81, 0x2B, 1, 10, 20, 0, 77, 66});
  ASSERT_TRUE(unit);
  // Side is set by hand because a record does not hold it; ParseUnits derives it from the record's
  // position.
  unit->Side = kSide1;
  // Byte 6 is 5 and appears twice, in binary as the variants and in decimal as the fatigue.
  EXPECT_EQ(unit->FullString(),
            "Side: 1\n"
            "In contact with enemy: false\n"
            "Is under attack: false\n"
            "State2: false\n"
            "Has supply line: false\n"
            "State4: false\n"
            "Has local command: false\n"
            "Seen by enemy: false\n"
            "Is in game: true\n"
            "X,Y: {11 12}\n"
            "Formation: 5\n"
            "Supply unit: 5\n"
            "Long range attack: true\n"
            "Type: ART (2)\n"
            "ColorPalette: 9\n"
            "Name: 2ND (1)\n"
            "Target formation: 3\n"
            "Order bit4: true\n"
            "Order: ATTACK\n"
            "General: BRADLEY (1)\n"
            "Supply level: 77\n"
            "Morale: 66\n"
            "Variants: 00000101\n"
            "Half-days until appear: 0\n"
            "Inv appear probability: 0\n"
            "Fatigue: 5\n"
            "ObjectiveX,ObjectiveY: {10 20}");
}

}  // namespace
}  // namespace halvorn::data
