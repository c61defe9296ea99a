/*
 * Checks how variant records are parsed, written back and loaded from a disk directory. One helper
 * lays a record out as raw bytes and another runs bytes through the parser, so each test can state
 * exactly which bytes give which fields. The record LONG and its parsed value serve as the
 * reference in plain parsing, cut-off data, a round trip and a real file.
 */
#include "data/variants.h"

#include <gtest/gtest.h>

#include "atr/host_directory.h"
#include "support/concat_bytes.h"
#include "support/temp_dir.h"

namespace halvorn::data {
namespace {

// A variant record: the name, the end-of-line byte, then the given field bytes.
std::vector<uint8_t> VariantRecord(const std::string& name, std::vector<uint8_t> fields) {
  std::vector<uint8_t> bytes(name.begin(), name.end());
  bytes.push_back(155);
  bytes.insert(bytes.end(), fields.begin(), fields.end());
  return bytes;
}

std::vector<Variant> Parse(const std::vector<uint8_t>& data) {
  ByteReader reader(data);
  return ParseVariants(reader);
}

// The cities-held bytes count in tens: 7 and 255 in the record become 70 and 2550.
const Variant kLong = {.Name = "LONG",
                       .LengthInDays = 30,
                       .CriticalLocations = {4, 5},
                       .Data3 = 6,
                       .CitiesHeld = {70, 2550}};

// The X record ends the list and is not returned itself, so AFTER is never reached.
TEST(ParseVariants, ReadsRecordsUpToARecordNamedX) {
  EXPECT_EQ(Parse(Concat({VariantRecord("LONG", {30, 4, 5, 6, 7, 255}),
                          VariantRecord("X", {1, 2, 3, 4, 5, 6}),
                          VariantRecord("AFTER", {1, 2, 3, 4, 5, 6})})),
            std::vector<Variant>{kLong});
  // "XX" and "x" are names like any other.
  EXPECT_EQ(Parse(Concat({VariantRecord("XX", {1, 2, 3, 4, 5, 6}), VariantRecord("x", {})})).size(),
            1u);
}

TEST(ParseVariants, AShortLastRecordIsPaddedOrDropped) {
  // Three field bytes fill the length and both critical locations; the missing ones read as 0.
  Variant shortened = {.Name = "SHORT",
                       .LengthInDays = 9,
                       .CriticalLocations = {8, 7},
                       .Data3 = 0,
                       .CitiesHeld = {0, 0}};
  EXPECT_EQ(Parse(Concat(
                {VariantRecord("LONG", {30, 4, 5, 6, 7, 255}), VariantRecord("SHORT", {9, 8, 7})})),
            (std::vector<Variant>{kLong, shortened}));
  struct Case {
    std::vector<uint8_t> data;
    size_t count;
  };
  // A record counts once its name has an end-of-line and at least one field byte follows, even
  // when the name is empty.
  const Case cases[] = {
      {{}, 0},
      {VariantRecord("", {}), 0},  // nothing after the end-of-line
      {Concat({VariantRecord("LONG", {30, 4, 5, 6, 7, 255}), {'N', 'O', 'E', 'O', 'L'}}), 1},
      {VariantRecord("", {1}), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.data).size(), c.count);
}

TEST(Variant, WritesTheLayoutItReads) {
  Variant variant = kLong;
  variant.CitiesHeld = {125, 0};
  // The byte already there must survive, since Write appends.
  std::vector<uint8_t> out = {1};
  variant.Write(out);
  EXPECT_EQ(out, Concat({{1}, VariantRecord("LONG", {30, 4, 5, 6, 12, 0})}));

  ByteReader reader{std::span<const uint8_t>(out).subspan(1)};
  Variant read;
  ASSERT_TRUE(read.Read(reader));
  // 125 is stored as 12 tens, so the remainder of 5 is lost.
  EXPECT_EQ(read.CitiesHeld, (std::array<int64_t, 2>{120, 0}));
  EXPECT_EQ(read.Name, "LONG");
  EXPECT_EQ(read.Read(reader).error().message, "EOF");
}

TEST(ReadVariants, ReadsTheFileOrNamesIt) {
  testing::TempDir dir;
  dir.write("DDAY.VAR", VariantRecord("LONG", {30, 4, 5, 6, 7, 255}));
  atr::HostDirectory disk(dir.path());
  auto variants = ReadVariants(disk, "DDAY.VAR");
  ASSERT_TRUE(variants) << variants.error().message;
  EXPECT_EQ(*variants, std::vector<Variant>{kLong});
  EXPECT_EQ(ReadVariants(disk, "RACE.VAR").error().message,
            "cannot read variants file RACE.VAR, file does not exist");
}

}  // namespace
}  // namespace halvorn::data
