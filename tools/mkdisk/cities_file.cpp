/*
 * Encodes a scenario's cities and coefficient table as one block of 1024 bytes: 48 city records of
 * 16 bytes, then a 16 by 16 table. Records are placed in the order of the source, cities and
 * coeffs lines each with a counter of their own, so the two may be mixed.
 */
#include "mkdisk/encoders.h"
#include "mkdisk/packer.h"

namespace halvorn::mkdisk {
namespace {

constexpr size_t kCityRecords = 48;
constexpr size_t kCityRecordSize = 16;
constexpr size_t kCityNameLength = 12;
constexpr size_t kCoeffRows = 16;

Result<void> EncodeCity(const Record& record, Bytes::iterator at) {
  TRY(record.Expect(0, {"name", "at", "owner", "points", "variants"}));
  auto name = TRY(record.NamedText("name", kCityNameLength));
  // The engine drops trailing blanks from a city's name.
  if (name.back() == ' ') return record.Fail("name \"{}\" ends in a blank", name);
  auto xy = TRY(NamedPosition(record, "at"));
  auto owner = record.Named("owner", 0, 1);
  auto points = record.Named("points", 1, 63);
  auto variants = record.Named("variants", 0, 255);
  // Reports the first bad value in this order; the values may be dereferenced only after this
  // loop.
  for (const auto* value : {&owner, &points, &variants}) {
    TRY(*value);
  }
  // Bit 7 is set for each encoded city, bit 6 is the owner and the low six bits hold the points,
  // hence the limit of 63. Owner 1 with 20 points gives 0xD4.
  at[0] = static_cast<uint8_t>(0x80 | *owner << 6 | *points);
  at[1] = static_cast<uint8_t>(xy.X);
  at[2] = static_cast<uint8_t>(xy.Y);
  at[3] = static_cast<uint8_t>(*variants);
  std::ranges::copy(name, at + 4);
  return {};
}

}  // namespace

Result<Bytes> EncodeCities(const std::filesystem::path& path, data::Game game) {
  auto file = TRY(ReadSourceFile(path));
  auto records = TRY(ParseRecords(file));
  Bytes ter(kCityRecords * kCityRecordSize + kCoeffRows * kCoeffRows, 0);
  size_t cities = 0;
  size_t rows = 0;
  for (const auto& record : records) {
    if (record.keyword == "city") {
      // Without this check a 49th city would overwrite the coefficients.
      if (cities == kCityRecords) return record.Fail("more than {} cities", kCityRecords);
      TRY(EncodeCity(record, ter.begin() + static_cast<ptrdiff_t>(cities * kCityRecordSize)));
      ++cities;
    } else if (record.keyword == "coeffs") {
      if (rows == kCoeffRows) return record.Fail("more than {} coeffs lines", kCoeffRows);
      auto values = TRY(record.Numbers(kCoeffRows, 0, 255));
      // The file stores the table column by column: Coeffs[a][b] is byte 16 * b + a.
      for (size_t b = 0; b < kCoeffRows; ++b) {
        // The third line (rows 2) puts its value for b = 3 at 768 + 48 + 2 = 818.
        ter[kCityRecords * kCityRecordSize + kCoeffRows * b + rows] =
            static_cast<uint8_t>(values[b]);
      }
      ++rows;
    } else {
      return record.Fail("unknown keyword {}", record.keyword);
    }
  }
  // Unused city records stay zero, but the table must be complete.
  if (rows != kCoeffRows) {
    return file.FailAtEnd("{} coeffs lines, expected {}", rows, kCoeffRows);
  }
  return StoreGameFile(ter, game, 0);
}

}  // namespace halvorn::mkdisk
