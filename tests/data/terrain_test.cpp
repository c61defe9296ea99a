/*
 * Checks the reading of .TER files, 48 city records of 16 bytes followed by a table of
 * coefficients, and the later use of the cities: lookup by position and compact saving of owner
 * and victory points. CityRecord and CityRecords build the bytes that ParseTerrain decodes
 * directly and ReadTerrain decodes from files, unpacking them first for game 2. The owner tests
 * write cities to bytes and read them back through a ByteReader.
 */
#include "data/terrain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "atr/host_directory.h"
#include "support/temp_dir.h"

namespace halvorn::data {
namespace {

// A 16-byte city record; the name is padded to 12 bytes with `pad`.
std::vector<uint8_t> CityRecord(uint8_t flags, uint8_t x, uint8_t y, uint8_t bitmap,
                                std::string name, char pad = ' ') {
  name.resize(12, pad);
  std::vector<uint8_t> record(16);
  record[0] = flags, record[1] = x, record[2] = y, record[3] = bitmap;
  std::ranges::copy(name, record.begin() + 4);
  return record;
}

// The 48 city records of a .TER file, the given ones first and empty ones after them.
std::vector<uint8_t> CityRecords(const std::vector<std::vector<uint8_t>>& records) {
  std::vector<uint8_t> bytes;
  for (const auto& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  bytes.resize(768, 0);
  return bytes;
}

TEST(ParseTerrain, KeepsOnlyRecordsHoldingANamedCity) {
  // Bit 7 of the flags marks a record in use, bit 6 is the owning side and the low six bits are
  // the victory points: 0xC5 is side 1 with 5 points, 0xBF side 0 with 63. LYON and SEDAN lack bit
  // 7 and are dropped, as is the record with a blank name. Spaces and zeros ending a name are
  // trimmed, and a name filling all 12 bytes needs no terminator.
  auto terrain = ParseTerrain(CityRecords({
      CityRecord(0xC5, 10, 20, 3, "PARIS"),
      CityRecord(0x45, 11, 21, 0, "LYON"),
      CityRecord(0x80, 12, 22, 0, ""),
      CityRecord(0x3F, 0, 0, 0, "SEDAN"),
      CityRecord(0xBF, 255, 254, 0x80, "ST LO \0 ", '\0'),
      CityRecord(0x80, 1, 2, 0, "ABCDEFGHIJKL"),
  }));
  ASSERT_TRUE(terrain) << terrain.error().message;
  EXPECT_EQ(terrain->Cities, (Cities{
                                 {.Owner = kSide1,
                                  .VictoryPoints = 5,
                                  .XY = {10, 20},
                                  .VariantBitmap = 3,
                                  .Name = "PARIS"},
                                 {.Owner = kSide0,
                                  .VictoryPoints = 63,
                                  .XY = {255, 254},
                                  .VariantBitmap = 0x80,
                                  .Name = "ST LO"},
                                 {.Owner = kSide0,
                                  .VictoryPoints = 0,
                                  .XY = {1, 2},
                                  .VariantBitmap = 0,
                                  .Name = "ABCDEFGHIJKL"},
                             }));
  EXPECT_EQ(terrain->Coeffs, (Terrain{}.Coeffs));
}

TEST(ParseTerrain, CoefficientsAreStoredColumnByColumn) {
  auto data = CityRecords({});
  for (int j = 0; j < 256; ++j) data.push_back(static_cast<uint8_t>(j));
  data.push_back(99);  // beyond the table
  auto terrain = ParseTerrain(data);
  ASSERT_TRUE(terrain) << terrain.error().message;
  // Each byte holds its own offset in the table, and the offset of Coeffs[i][j] is i + 16 * j, so
  // the first index runs fastest.
  EXPECT_EQ(terrain->Coeffs[1][0], 1);
  EXPECT_EQ(terrain->Coeffs[0][1], 16);
  EXPECT_EQ(terrain->Coeffs[15][15], 255);

  data.resize(768 + 20);
  terrain = ParseTerrain(data);
  ASSERT_TRUE(terrain) << terrain.error().message;
  // Twenty bytes of coefficients fill offsets 0 to 19. Coeffs[3][1] is the last one read, and
  // Coeffs[4][1] at offset 20 stays zero without an error.
  EXPECT_EQ(terrain->Coeffs[3][1], 19);
  EXPECT_EQ(terrain->Coeffs[4][1], 0);
}

TEST(ReadTerrain, ReadsPlainAndPackedFilesAndNamesTheFileInErrors) {
  testing::TempDir dir;
  atr::HostDirectory disk(dir.path());
  auto city = CityRecord(0xC5, 10, 20, 3, "PARIS");
  dir.write("PLAIN.TER", CityRecords({city}));
  // Packed: expected size 3 * 256 + 255 + 1 = 1024, the body one record, zeros after it.
  std::vector<uint8_t> packed = {0xFF, 0, 0, 255, 3};
  packed.insert(packed.end(), city.begin(), city.end());
  dir.write("PACKED.TER", packed);
  dir.write("SHORT.TER", std::vector<uint8_t>(767, 0));
  dir.write("RECORDS.TER", std::vector<uint8_t>(752, 0));
  dir.write("CUT.TER", std::vector<uint8_t>{0xFF, 0, 0});

  for (auto [name, game] : {std::pair{"PLAIN.TER", 0}, {"PACKED.TER", 2}}) {
    auto terrain = ReadTerrain(disk, name, game);
    ASSERT_TRUE(terrain) << terrain.error().message;
    ASSERT_EQ(terrain->Cities.size(), 1u);
    EXPECT_EQ(terrain->Cities[0].Name, "PARIS");
  }
  struct Case {
    const char* name;
    Game game;
    const char* message;
  };
  // 767 bytes end inside the 48th record and give an unexpected EOF; 752 bytes are exactly 47
  // records, so the next read finds nothing and gives a plain EOF. The cut packed file fails
  // during unpacking, and that message carries no file name.
  const Case cases[] = {
      {"NONE.TER", 0, "cannot open terrain file NONE.TER (file does not exist)"},
      {"SHORT.TER", 1, "cannot parse terrain file SHORT.TER (unexpected EOF)"},
      {"RECORDS.TER", 0, "cannot parse terrain file RECORDS.TER (EOF)"},
      {"CUT.TER", 2, "unexpected EOF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadTerrain(disk, c.name, c.game).error().message, c.message);
}

TEST(Terrain, FindsTheFirstCityWithVictoryPointsAtAPosition) {
  Terrain terrain;
  terrain.Cities = {
      {.Owner = kSide0, .VictoryPoints = 0, .XY = {4, 6}, .VariantBitmap = 0, .Name = "GONE"},
      {.Owner = kSide0, .VictoryPoints = 4, .XY = {4, 6}, .VariantBitmap = 0, .Name = "FIRST"},
      {.Owner = kSide0, .VictoryPoints = 9, .XY = {4, 6}, .VariantBitmap = 0, .Name = "SECOND"},
      {.Owner = kSide0, .VictoryPoints = 0, .XY = {8, 2}, .VariantBitmap = 0, .Name = "OUT"},
  };
  EXPECT_TRUE(terrain.IsCityAt({4, 6}));
  EXPECT_FALSE(terrain.IsCityAt({8, 2}));
  EXPECT_FALSE(terrain.IsCityAt({6, 4}));
  EXPECT_EQ(terrain.FindCityAt({8, 2}), nullptr);

  City* city = terrain.FindCityAt({4, 6});
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->Name, "FIRST");
  city->Owner = kSide1;
  // The result points into Cities, so a change made through it alters the terrain itself. Index 1
  // is expected because GONE comes first but has no points.
  EXPECT_EQ(terrain.Cities[1].Owner, kSide1);
}

TEST(OwnerAndVictoryPoints, EncodeOneByteEachAndReadBack) {
  Cities cities = {
      {.Owner = kSide1, .VictoryPoints = 10, .XY = {}, .VariantBitmap = 0, .Name = "A"},
      {.Owner = kSide0, .VictoryPoints = 3, .XY = {}, .VariantBitmap = 0, .Name = "B"},
  };
  std::vector<uint8_t> out = {7};
  ASSERT_TRUE(WriteOwnerAndVictoryPoints(cities, out));
  // The bytes are appended after the 7 already there: the count 2, then 64 + 10 = 74 for side 1
  // with 10 points, then 3 for side 0.
  EXPECT_EQ(out, (std::vector<uint8_t>{7, 2, 74, 3}));

  Cities loaded = cities;
  for (auto& city : loaded) {
    city.Owner = kSide0;
    city.VictoryPoints = 0;
  }
  ByteReader reader{std::span<const uint8_t>(out).subspan(1)};
  ASSERT_TRUE(ReadOwnerAndVictoryPoints(loaded, reader));
  EXPECT_EQ(loaded, cities);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(OwnerAndVictoryPoints, Failures) {
  // The count takes one byte, so 255 cities are the limit; 256 are refused before anything is
  // appended.
  Cities many(256);
  std::vector<uint8_t> out;
  EXPECT_EQ(WriteOwnerAndVictoryPoints(many, out).error().message, "too many cities to encode 256");
  EXPECT_TRUE(out.empty());
  many.pop_back();
  ASSERT_TRUE(WriteOwnerAndVictoryPoints(many, out));
  EXPECT_EQ(out.size(), 256u);

  Cities cities(2);
  const std::vector<uint8_t> mismatched = {3, 0x7F, 0x7F, 0x7F};
  ByteReader reader(mismatched);
  EXPECT_EQ(ReadOwnerAndVictoryPoints(cities, reader).error().message,
            "mismatched number of cities, 3 vs 2");
  EXPECT_EQ(cities, Cities(2));

  const std::vector<uint8_t> cut = {2, 0x41};
  ByteReader cutReader(cut);
  EXPECT_EQ(ReadOwnerAndVictoryPoints(cities, cutReader).error().message, "EOF");
  // Reading updates cities as it goes: 0x41 has set the first one to side 1 with 1 point before
  // the data runs out, and nothing is rolled back. A wrong count, as above, is found before a city
  // is touched.
  EXPECT_EQ(cities[0].Owner, kSide1);
  EXPECT_EQ(cities[0].VictoryPoints, 1);

  ByteReader empty({});
  EXPECT_EQ(ReadOwnerAndVictoryPoints(cities, empty).error().message, "EOF");
}

}  // namespace
}  // namespace halvorn::data
