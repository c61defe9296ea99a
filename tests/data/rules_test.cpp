/*
 * Builds .DTA files and single rule bytes in memory and checks how they become a Data record and
 * how the record is written back. UpdateData decodes one byte by its offset; ReadFirst255Bytes and
 * WriteFirst255Bytes move the first 255 rules as one image. ParseData takes a whole file: 512
 * bytes of rules and tables, 16 string offsets, then the word segments. DtaFile and Segment
 * produce that layout, and Parsed turns an error into a test failure and an empty record.
 */
#include "data/rules.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "atr/host_directory.h"
#include "data/word_list.h"
#include "support/temp_dir.h"

namespace halvorn::data {
namespace {

using Words = std::vector<std::string>;

// A .DTA file: rules and tables from `byteAt`, then the string offset table and the 14
// segments; offset 0 is 32 and offset 15 repeats offset 14.
std::vector<uint8_t> DtaFile(
    const std::vector<std::vector<uint8_t>>& segments,
    const std::function<uint8_t(size_t)>& byteAt = [](size_t) { return uint8_t{0}; }) {
  std::vector<uint8_t> file(512);
  for (size_t i = 0; i < file.size(); ++i) file[i] = byteAt(i);
  // Offsets count from the start of the offset table, whose 16 two-byte entries take 32 bytes, so
  // the first segment begins at 32. Segments of 2 and 1 bytes give 32, 34, 35; repeating the last
  // value makes the segments not passed in empty.
  std::vector<size_t> offsets = {32};
  for (const auto& segment : segments) offsets.push_back(offsets.back() + segment.size());
  while (offsets.size() < 16) offsets.push_back(offsets.back());
  for (size_t offset : offsets) {
    // Low byte first: offset k sits at 512 + 2 * k, which is where the tests below patch single
    // offsets.
    file.push_back(static_cast<uint8_t>(offset));
    file.push_back(static_cast<uint8_t>(offset >> 8));
  }
  for (const auto& segment : segments) file.insert(file.end(), segment.begin(), segment.end());
  return file;
}

// A segment holding the given words, each ended by setting bit 7 of its last byte.
std::vector<uint8_t> Segment(const Words& words) {
  std::vector<uint8_t> bytes;
  for (const auto& word : words) {
    bytes.insert(bytes.end(), word.begin(), word.end());
    // Marks the byte just added, so a word needs at least one character; an empty one would mark
    // the end of the word before it, or find no byte at all.
    bytes.back() |= 0x80;
  }
  return bytes;
}

Data Parsed(const std::vector<uint8_t>& file) {
  auto data = ParseData(file);
  EXPECT_TRUE(data) << data.error().message;
  return data ? *data : Data{};
}

TEST(UpdateData, DecodesTheRulesByteAtItsOffset) {
  struct Case {
    int64_t offset;
    uint8_t value;
    std::function<void(const Data&)> check;
  };
  // Two-dimensional tables lie row by row: 176 + 3 * 4 + 1 = 189 is Data176[3][1], and 255 + 7 *
  // 16 + 15 = 382 is the last move speed.
  const Case cases[] = {
      {0, 0x8F,
       [](const Data& d) {
         // Both nibbles are signed four-bit numbers: F is 15 - 16 = -1, and 8 is 8 - 16 = -8.
         EXPECT_EQ(d.Data0Low[0], -1);
         EXPECT_EQ(d.Data0High[0], -8);
       }},
      {31, 0x7C,
       [](const Data& d) {
         EXPECT_EQ(d.Data16Low[15], 12);
         EXPECT_EQ(d.Data16High[15], 7);
       }},
      {32, 0xE9,
       [](const Data& d) {
         EXPECT_EQ(d.Data32[0], 0xE9);
         // The low five bits: 0xE9 & 0x1F = 9. Bit 3 counts towards the range and is the Data32_8
         // flag as well.
         EXPECT_EQ(d.AttackRange[0], 9);
         EXPECT_TRUE(d.Data32_8[0] && d.Data32_32[0] && d.Data32_64[0] && d.Data32_128[0]);
       }},
      {33, 0x17,
       [](const Data& d) {
         EXPECT_EQ(d.AttackRange[1], 23);
         EXPECT_FALSE(d.Data32_8[1] || d.Data32_32[1] || d.Data32_64[1] || d.Data32_128[1]);
       }},
      {80, 0x48,
       [](const Data& d) {
         EXPECT_EQ(d.UnitMask[0], 0x48);
         // Inverted bits: 0x48 sets bits 3 and 6 and makes both fields false, 0x00 makes both
         // true.
         EXPECT_FALSE(d.UnitUsesSupplies[0]);
         EXPECT_FALSE(d.UnitCanMove[0]);
       }},
      {80, 0x00,
       [](const Data& d) {
         EXPECT_TRUE(d.UnitUsesSupplies[0]);
         EXPECT_TRUE(d.UnitCanMove[0]);
       }},
      {95, 0xB7,
       [](const Data& d) {
         // 0xB7 sets bits 0, 1, 2, 4, 5 and 7, and 0x48 in the next case is its complement, so
         // each flag is seen both set and clear.
         EXPECT_TRUE(d.UnitMask0[15] && d.UnitMask1[15] && d.UnitMask2[15] && d.UnitMask4[15] &&
                     d.UnitMask5[15] && d.UnitMask7[15]);
       }},
      {95, 0x48,
       [](const Data& d) {
         EXPECT_FALSE(d.UnitMask0[15] || d.UnitMask1[15] || d.UnitMask2[15] || d.UnitMask4[15] ||
                      d.UnitMask5[15] || d.UnitMask7[15]);
       }},
      {103, 200, [](const Data& d) { EXPECT_EQ(d.TerrainMenAttack[7], 200); }},
      {127, 201, [](const Data& d) { EXPECT_EQ(d.TerrainTankDefence[7], 201); }},
      {128, 202, [](const Data& d) { EXPECT_EQ(d.FormationMenAttack[0], 202); }},
      {159, 203, [](const Data& d) { EXPECT_EQ(d.FormationTankDefence[7], 203); }},
      {161, 12, [](const Data& d) { EXPECT_EQ(d.HexSizeInMiles, 12); }},
      {168, 30, [](const Data& d) { EXPECT_EQ(d.MinutesPerTick, 30); }},
      {175, 255, [](const Data& d) { EXPECT_EQ(d.Data175, 255); }},
      {189, 9, [](const Data& d) { EXPECT_EQ(d.Data176[3][1], 9); }},
      {200, 0x3D,
       [](const Data& d) {
         // 0x3D splits into its low three bits, 5, and its high nibble, 3, times 8, which is 24.
         EXPECT_EQ(d.Data200Low[0], 5);
         EXPECT_EQ(d.UnitResupplyPerType[0], 24);
       }},
      {231, 4, [](const Data& d) { EXPECT_EQ(d.FormationChangeSpeed[1][7], 4); }},
      {233, 5, [](const Data& d) { EXPECT_EQ(d.ResupplyRate[1], 5); }},
      {248, 0xF3, [](const Data& d) { EXPECT_EQ(d.SideColor[0], 3); }},
      {253, 6, [](const Data& d) { EXPECT_EQ(d.Data252[1], 6); }},
      {255, 7, [](const Data& d) { EXPECT_EQ(d.MoveSpeedPerTerrainTypeAndUnit[0][0], 7); }},
      {382, 8, [](const Data& d) { EXPECT_EQ(d.MoveSpeedPerTerrainTypeAndUnit[7][15], 8); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    Data d;
    d.UpdateData(c.offset, c.value);
    c.check(d);
  }
}

TEST(UpdateData, OffsetsThatStoreNothingChangeNothing) {
  // Gaps inside the rules and offsets outside them: 383 is one past the last move speed. The value
  // is 0xFF because a stored zero could go unnoticed.
  for (int64_t offset : {-1, 172, 190, 191, 238, 247, 250, 251, 254, 383, 1000}) {
    Data d;
    d.UpdateData(offset, 0xFF);
    EXPECT_EQ(d, Data{}) << offset;
  }
}

// The rules byte i of the pattern used by the image tests.
uint8_t PatternByte(size_t i) {
  // 37 is odd, so offsets 0 to 255 give 256 different bytes, and a byte stored at the wrong offset
  // does not match.
  return static_cast<uint8_t>(i * 37 + 11);
}

TEST(RulesImage, WritesBackTheBytesItWasDecodedFromAndRestoresTheRecord) {
  Data original;
  for (size_t i = 0; i < 255; ++i) original.UpdateData(static_cast<int64_t>(i), PatternByte(i));
  // The byte already present shows that writing appends, which is why rule i is expected at
  // image[1 + i].
  std::vector<uint8_t> image = {0xAA};
  original.WriteFirst255Bytes(image);
  ASSERT_EQ(image.size(), 256u);
  EXPECT_EQ(image[0], 0xAA);
  for (size_t i = 0; i < 255; ++i) {
    const bool storesNothing = i == 172 || i == 190 || i == 191 || (i >= 238 && i < 248) ||
                               i == 250 || i == 251 || i == 254;
    uint8_t expected = PatternByte(i);
    // Offsets 190 and 191 do have cells, but decoding skips them, so they are still zero when the
    // image is written.
    if (storesNothing) expected = 0;
    if (i >= 200 && i < 216) expected &= ~0x08;  // bit 3 is not kept
    if (i == 248 || i == 249) expected &= 0x0F;  // only the hue is kept
    EXPECT_EQ(image[1 + i], expected) << i;
  }

  Data restored;
  ByteReader reader{std::span(image).subspan(1)};
  ASSERT_TRUE(restored.ReadFirst255Bytes(reader));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(restored, original);
}

TEST(RulesImage, LeavesTheUnreadCellsAndTheRulesBeyondTheImageAsTheyAre) {
  Data original;
  // Offsets 190 and 191 are written from these two cells but not read back. 0x1FF does not fit a
  // byte and leaves its low eight bits, 0xFF.
  original.Data176[3][2] = 7;
  original.Data176[3][3] = 0x1FF;
  original.MoveSpeedPerTerrainTypeAndUnit[0][0] = 3;
  std::vector<uint8_t> image;
  original.WriteFirst255Bytes(image);
  EXPECT_EQ(image[190], 7);
  EXPECT_EQ(image[191], 0xFF);

  Data restored;
  restored.Data176[3][2] = 5;
  restored.MoveSpeedPerTerrainTypeAndUnit[0][0] = 9;
  ByteReader reader(image);
  ASSERT_TRUE(restored.ReadFirst255Bytes(reader));
  EXPECT_EQ(restored.Data176[3][2], 5);
  EXPECT_EQ(restored.Data176[3][3], 0);
  // Move speeds begin at offset 255, one past the image, so the record keeps the one it had.
  EXPECT_EQ(restored.MoveSpeedPerTerrainTypeAndUnit[0][0], 9);
}

TEST(RulesImage, AShortReadChangesNothing) {
  // No bytes give EOF, and one byte too few gives unexpected EOF. Either way the read is all or
  // nothing: the record is unchanged and the reader stays at 0.
  for (size_t size : {0u, 254u}) {
    const std::vector<uint8_t> bytes(size, 0x11);
    Data d;
    ByteReader reader(bytes);
    auto result = d.ReadFirst255Bytes(reader);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, size == 0 ? "EOF" : "unexpected EOF");
    EXPECT_EQ(d, Data{});
    EXPECT_EQ(reader.Position(), 0u);
  }
}

TEST(SplitWords, EndsWordsAtMarkedBytesAndDropsTheRest) {
  struct Case {
    std::vector<uint8_t> segment;
    Words words;
  };
  // The marked D ends ABCD and loses its mark; no marked byte follows E and F, so they vanish. A
  // lone 0x80 is a word of one zero byte. The expected text is split before C because the hex
  // escape would otherwise take the C as another digit.
  const Case cases[] = {
      {{}, {}},
      {{'A', 'B', 'C', 'D' | 0x80, 'E', 'F'}, {"ABCD"}},
      {{'A' | 0x80, 0x80, 'B', 0x1B, 'C' | 0x80},
       {"A", std::string(1, '\0'),
        "B\x1B"
        "C"}},
      {{'A', 'B'}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitWords(c.segment), c.words);
}

TEST(WordAt, AMissingEntryIsEmpty) {
  const Words words = {"JAN", "FEB"};
  EXPECT_EQ(WordAt(words, 1), "FEB");
  EXPECT_EQ(WordAt(words, 2), "");
  EXPECT_EQ(WordAt(words, -1), "");
  EXPECT_EQ(WordAt({}, 0), "");
}

TEST(ParseData, ReadsTablesUpdatesAndEveryWordList) {
  std::vector<std::vector<uint8_t>> segments;
  for (int k = 0; k < 14; ++k) segments.push_back(Segment({fmt::format("W{}", k), "X"}));
  // Every byte equals its offset modulo 256, so the expected values below are the offsets of the
  // tables. Updates take three bytes each from 448, which puts entry 20 at 448 + 3 * 20 = 508.
  const Data d = Parsed(DtaFile(segments, [](size_t i) { return static_cast<uint8_t>(i); }));

  EXPECT_EQ(d.MinutesPerTick, 168);
  EXPECT_EQ(d.MoveSpeedPerTerrainTypeAndUnit[7][15], 382 % 256);
  EXPECT_EQ(d.PossibleWeather[0], 384 % 256);
  EXPECT_EQ(d.PossibleWeather[15], 399 % 256);
  EXPECT_EQ(d.DaytimePalette[0], 400 % 256);
  EXPECT_EQ(d.NightPalette[7], 415 % 256);
  EXPECT_EQ(d.MenCountLimit[0], 416 % 256);
  EXPECT_EQ(d.TankCountLimit[15], 447 % 256);
  EXPECT_EQ(d.DataUpdates[0],
            (DataUpdate{.Day = 448 % 256, .Offset = 449 % 256, .Value = 450 % 256}));
  EXPECT_EQ(d.DataUpdates[20],
            (DataUpdate{.Day = 508 % 256, .Offset = 509 % 256, .Value = 510 % 256}));

  // In the order of the segments in the file; the two UnitNames lists are segments 6 and 8.
  const Words* lists[] = {&d.UnitTypes,    &d.Strings1,   &d.Formations,   &d.Experience,
                          &d.Strings4,     &d.Equipments, &d.UnitNames[0], &d.Strings7,
                          &d.UnitNames[1], &d.Strings9,   &d.Months,       &d.Sides,
                          &d.Weather,      &d.Colors};
  for (int k = 0; k < 14; ++k) EXPECT_EQ(*lists[k], (Words{fmt::format("W{}", k), "X"})) << k;
}

TEST(ParseData, SegmentsFollowOneAnotherWhateverTheFirstOffset) {
  // Offsets 32, 32, 40: segment 0 is empty, segment 1 has eight bytes.
  Data d = Parsed(DtaFile({{}, Segment({"ABCDE", "FGH"})}));
  EXPECT_TRUE(d.UnitTypes.empty());
  EXPECT_EQ(d.Strings1, (Words{"ABCDE", "FGH"}));

  // Offset 0 only sets the length of segment 0; segment 1 starts where segment 0 ended, not
  // at its offset. Offset 15 is never used.
  auto file = DtaFile({Segment({"AB"}), Segment({"C"})});
  // Offset 0 becomes 33 while offset 1 stays 34, so segment 0 is one byte long: an unmarked A,
  // which gives no word. Segment 1 then takes the next byte, the marked B. Byte 542 is the low
  // byte of offset 15.
  file[512] = 33;
  file[542] = 0;
  d = Parsed(file);
  EXPECT_TRUE(d.UnitTypes.empty());
  EXPECT_EQ(d.Strings1, Words{"B"});
}

TEST(ParseData, Errors) {
  auto nonMonotonic = DtaFile({Segment({"ABCDEFGH"}), Segment({"X"})});
  nonMonotonic[516] = 36;  // offset 2: 36 - 32 = 4, below offset 1 (8)
  auto cutInSegment = DtaFile({Segment({"ABCD"})});
  // Leaves three of the segment's four bytes, while the resize to 544 below ends the file right
  // after the offset table.
  cutInSegment.pop_back();
  auto endsBeforeSegment = DtaFile({Segment({"ABCD"})});
  endsBeforeSegment.resize(544);
  struct Case {
    std::vector<uint8_t> file;
    const char* message;
  };
  // 512 bytes pass the length check and fail with EOF at the offset table; 543 bytes hold 31 of
  // its 32.
  const Case cases[] = {
      {{}, "unexpected data file expecting >512, got 0"},
      {std::vector<uint8_t>(511), "unexpected data file expecting >512, got 511"},
      {std::vector<uint8_t>(512), "EOF"},
      {std::vector<uint8_t>(543), "unexpected EOF"},
      {nonMonotonic, "invalid scenario file. Non-monotonic string offsets num 1, 2 (8, 4)"},
      {cutInSegment, "unexpected EOF"},
      {endsBeforeSegment, "EOF"},
  };
  for (const auto& c : cases) {
    auto data = ParseData(c.file);
    ASSERT_FALSE(data) << c.message;
    EXPECT_EQ(data.error().message, c.message);
  }
}

TEST(ReadData, ReadsTheFileAndWrapsOnlyReadErrors) {
  testing::TempDir dir;
  dir.write("DDAY.DTA", DtaFile({Segment({"INF"})}));
  dir.write("SHORT.DTA", std::vector<uint8_t>(3));
  const atr::HostDirectory fsys(dir.path());

  auto data = ReadData(fsys, "DDAY.DTA");
  ASSERT_TRUE(data) << data.error().message;
  EXPECT_EQ(data->UnitTypes, Words{"INF"});
  EXPECT_EQ(ReadData(fsys, "SHORT.DTA").error().message,
            "unexpected data file expecting >512, got 3");
  EXPECT_EQ(ReadData(fsys, "NONE.DTA").error().message,
            "cannot read data file NONE.DTA (file does not exist)");
}

}  // namespace
}  // namespace halvorn::data
