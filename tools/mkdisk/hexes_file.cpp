/*
 * Writes four tables of 6 x 8 signed numbers one after another, filling the first 192 bytes of the
 * file and leaving the other 64 zero. The tables must come in the fixed order, and two counters
 * track the table and row being filled.
 */
#include <array>
#include <string_view>

#include "mkdisk/encoders.h"

namespace halvorn::mkdisk {
namespace {

constexpr size_t kHexesSize = 256;
constexpr std::array<std::string_view, 4> kTables = {"Arr0", "Arr48", "Arr96", "Arr144"};
constexpr size_t kRows = 6;
constexpr size_t kColumns = 8;

}  // namespace

Result<Bytes> EncodeHexes(const std::filesystem::path& path) {
  auto file = TRY(ReadSourceFile(path));
  auto records = TRY(ParseRecords(file));
  Bytes hexes(kHexesSize, 0);
  size_t tables = 0;  // tables begun so far
  size_t rows = 0;    // rows of the current table
  for (const auto& record : records) {
    if (record.keyword == "table") {
      // A table's row count is checked when the next one begins; the last table is checked after
      // the loop.
      if (tables > 0 && rows != kRows) {
        return record.Fail("table {} has {} rows, expected {}", kTables[tables - 1], rows, kRows);
      }
      TRY(record.Expect(1, {}));
      const std::string& name = record.Positional()[0]->text;
      // This must come before the comparison, which would otherwise index past the last table
      // name.
      if (tables == kTables.size()) return record.Fail("more than {} tables", kTables.size());
      if (name != kTables[tables]) {
        return record.Fail("expected table {}, found table {}", kTables[tables], name);
      }
      ++tables;
      rows = 0;
    } else if (record.keyword == "row") {
      if (tables == 0) return record.Fail("row before the first table");
      if (rows == kRows)
        return record.Fail("table {} has more than {} rows", kTables[tables - 1], kRows);
      auto values = TRY(record.Numbers(kColumns, -128, 127));
      // The third row of Arr48 has tables = 2 and rows = 2, so it starts at 48 + 16 = 64.
      const size_t at = (tables - 1) * kRows * kColumns + rows * kColumns;
      for (size_t c = 0; c < kColumns; ++c) hexes[at + c] = static_cast<uint8_t>(values[c]);
      ++rows;
    } else {
      return record.Fail("unknown keyword {}", record.keyword);
    }
  }
  if (tables != kTables.size() || rows != kRows) {
    return file.FailAtEnd("expected four tables Arr0, Arr48, Arr96 and Arr144 of {} rows each",
                          kRows);
  }
  return hexes;
}

}  // namespace halvorn::mkdisk
