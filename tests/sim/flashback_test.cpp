/*
 * Checks the byte form of a flashback history and how reading it fails. One test compares written
 * bytes with literals, then reads a longer history back; the other feeds damaged bytes to a
 * history that must stay equal to its earlier copy.
 */
#include "sim/flashback.h"

#include <gtest/gtest.h>

namespace halvorn::sim {
namespace {

TEST(Flashback, HistoryRoundTripsInItsByteLayout) {
  FlashbackHistory empty;
  std::vector<uint8_t> bytes;
  WriteFlashbackHistory(empty, bytes);
  EXPECT_EQ(bytes, std::vector<uint8_t>(8, 0));

  FlashbackUnits day = {{.XY = {37, 12}, .ColorPalette = 3, .Type = 5}};
  bytes.clear();
  WriteFlashbackUnits(day, bytes);
  // The unit count takes eight bytes, low byte first, and the unit four. Palette 3 and type 5
  // share one byte, 0x35, with the palette in the high half.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 37, 12, 0x35, 0}));

  FlashbackHistory history = {day, {}, {day[0], {.XY = {2, 4}, .ColorPalette = 0, .Type = 15}}};
  bytes.clear();
  WriteFlashbackHistory(history, bytes);
  FlashbackHistory read;
  ByteReader reader(bytes);
  ASSERT_TRUE(ReadFlashbackHistory(reader, read));
  EXPECT_EQ(read, history);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(Flashback, DamagedDataLeavesTheHistoryAsItWas) {
  // Starts with one unit, so a read that cleared the history before failing would show.
  FlashbackHistory history = {{{.XY = {1, 1}, .ColorPalette = 0, .Type = 0}}};
  auto before = history;
  // A count of days far beyond the data, a day of 129 units, and a record cut short.
  std::vector<uint8_t> hugeDays = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::vector<uint8_t> tooManyUnits = {1, 0, 0, 0, 0, 0, 0, 0, 129, 0, 0, 0, 0, 0, 0, 0};
  std::vector<uint8_t> cut = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 9, 9};
  for (const auto& bytes : {hugeDays, tooManyUnits, cut}) {
    ByteReader reader(bytes);
    EXPECT_FALSE(ReadFlashbackHistory(reader, history));
    EXPECT_EQ(history, before);
  }
  ByteReader reader(tooManyUnits);
  EXPECT_EQ(ReadFlashbackHistory(reader, history).error().message,
            "flashback day of 129 units, expected at most 128");
}

}  // namespace
}  // namespace halvorn::sim
