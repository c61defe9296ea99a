/*
 * Translates the drawn map into one byte per tile and holds the rule for which positions lie on
 * the map. Legend and row records are collected first and the rows translated afterwards, so a
 * legend entry may follow the rows that use it. Even rows have 64 tiles and odd rows 63, which
 * makes 4,064 bytes before the result is stored in the game's form.
 */
#include <array>
#include <map>

#include "mkdisk/encoders.h"
#include "mkdisk/packer.h"

namespace halvorn::mkdisk {
namespace {

constexpr int64_t kMapSize = 64;  // columns of an even row, and rows
constexpr int64_t kTileNumbers = 48;
constexpr int64_t kColorSchemes = 4;

int64_t RowLength(int64_t row) {
  return kMapSize - row % 2;
}

}  // namespace

// Both numbers are first held to 0-63, then the column is checked against its own row: 63,0 is
// accepted but 63,1 fails, as row 1 ends at column 62.
Result<data::UnitCoords> NamedPosition(const Record& record, std::string_view name) {
  auto position = TRY(record.NamedList(name, 2, 0, kMapSize - 1));
  const int64_t column = position[0], row = position[1];
  if (column >= RowLength(row)) {
    return record.Fail("{}={},{} is off the map: row {} has columns 0..{}", name, column, row, row,
                       RowLength(row) - 1);
  }
  return data::ToUnitCoords({column, row});
}

Result<Bytes> EncodeMap(const std::filesystem::path& path, data::Game game) {
  auto file = TRY(ReadSourceFile(path));
  auto records = TRY(ParseRecords(file));

  std::map<char, uint8_t> legend;
  // These point into `records`, which must stay unchanged while they are in use.
  std::vector<const Record*> rows;
  for (const auto& record : records) {
    if (record.keyword == "row") {
      rows.push_back(&record);
    } else if (record.keyword == "legend") {
      TRY(record.Expect(1, {"tile", "scheme"}));
      const Value& symbol = *record.Positional()[0];
      if (symbol.text.size() != 1 || symbol.quoted) {
        return record.Fail("legend takes a single character, found \"{}\"", symbol.text);
      }
      auto tile = TRY(record.Named("tile", 0, kTileNumbers - 1));
      auto scheme = TRY(record.Named("scheme", 0, kColorSchemes - 1));
      // The scheme takes the top two bits and the tile the low six: scheme 2 with tile 5 gives
      // 133.
      if (!legend.try_emplace(symbol.text[0], static_cast<uint8_t>(scheme * 64 + tile)).second) {
        return record.Fail("legend {} given twice", symbol.text);
      }
    } else {
      return record.Fail("unknown keyword {}", record.keyword);
    }
  }

  Bytes terrain;
  for (size_t y = 0; y < rows.size(); ++y) {
    const Record& row = *rows[y];
    if (y == static_cast<size_t>(kMapSize)) {
      return row.Fail("the map has {} rows; this is one too many", kMapSize);
    }
    std::string text;
    for (const auto& value : row.values) {
      if (value.quoted) return row.Fail("a row may not hold double quotes");
      // Blanks between the pieces of a row are dropped, so a row may be spaced out freely.
      text += value.Raw();
    }
    const int64_t length = RowLength(static_cast<int64_t>(y));
    if (static_cast<int64_t>(text.size()) != length) {
      return row.Fail("row {} has {} tiles, expected {}", y, text.size(), length);
    }
    for (char symbol : text) {
      auto tile = legend.find(symbol);
      if (tile == legend.end()) return row.Fail("'{}' is not in the legend", symbol);
      terrain.push_back(tile->second);
    }
  }
  if (rows.size() != static_cast<size_t>(kMapSize)) {
    return file.FailAtEnd("the map has {} rows, expected {}", rows.size(), kMapSize);
  }
  return StoreGameFile(terrain, game, 2);
}

}  // namespace halvorn::mkdisk
