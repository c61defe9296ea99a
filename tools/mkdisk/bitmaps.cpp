/*
 * Reads text drawings of bitmaps into packed bytes and copies such bytes into the slots of a file.
 * ReadBitmaps goes line by line, either looking for a header or, after one, taking the rows it
 * still owes; ParsePixelRow encodes each of these at the end of the current bitmap's bytes. The
 * result is keyed by keyword and index, and PlaceBitmaps takes the bitmaps of one keyword.
 */
#include "mkdisk/bitmaps.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "mkdisk/records.h"

namespace halvorn::mkdisk {
namespace {

bool IsBlank(char c) {
  // Counting the carriage return as blank keeps it out of the last word of a line.
  return c == ' ' || c == '\t' || c == '\r';
}

// The first blank-separated word of `text` at or after `from`, and where it ends.
std::string_view WordAt(std::string_view text, size_t& from) {
  while (from < text.size() && IsBlank(text[from])) ++from;
  const size_t start = from;
  while (from < text.size() && !IsBlank(text[from])) ++from;
  // Empty when only blanks are left. The view points into the caller's text and must not outlive
  // it.
  return text.substr(start, from - start);
}

// The pixel characters of a depth: the value of a pixel is its character's position.
std::string_view PixelCharacters(int bits) {
  return bits == 1 ? ".#" : ".-+#";
}

// Encodes one pixel row of bitmap `index` into `bytes`.
Result<void> ParsePixelRow(const SourceFile& file, int line, BitmapFormat format, int64_t index,
                           PixelRowRule rule, std::vector<uint8_t>& bytes) {
  const std::string& text = file.lines[static_cast<size_t>(line - 1)];
  size_t end = 0;
  const std::string_view row = WordAt(text, end);
  while (end < text.size() && IsBlank(text[end])) ++end;
  if (row.empty()) return file.Fail(line, "expected a pixel row");
  // A comment needs a blank before it: at width 4, "..#.#" is a row of five pixels and is refused,
  // while "..#. #" is a row and a comment.
  if (end < text.size() && text[end] != '#') {
    return file.Fail(line, "unexpected text after the pixel row");
  }
  const std::string_view pixels = PixelCharacters(format.bits);
  if (row.size() != static_cast<size_t>(format.width)) {
    return file.Fail(line, "pixel row \"{}\" has {} pixels, expected {}", row, row.size(),
                     format.width);
  }
  const int perByte = 8 / format.bits;
  for (size_t x = 0; x < row.size(); ++x) {
    const size_t value = pixels.find(row[x]);
    if (value == std::string_view::npos) {
      return file.Fail(line, "pixel row \"{}\" holds '{}'; pixels are {}", row, row[x],
                       fmt::join(pixels, " "));
    }
    if (x % static_cast<size_t>(perByte) == 0) bytes.push_back(0);
    // The leftmost pixel takes the highest bits. At 2 bits the row ".-+#" has the values 0, 1, 2,
    // 3 and the shifts 6, 4, 2, 0, which gives 0x1B.
    const int shift = 8 - format.bits * (static_cast<int>(x) % perByte + 1);
    bytes.back() = static_cast<uint8_t>(bytes.back() | value << shift);
  }
  // The rule runs last, so it can rely on a row of the right width with valid pixel characters.
  if (rule) {
    if (const std::string broken = rule(index, row); !broken.empty()) {
      return file.Fail(line, "{}", broken);
    }
  }
  return {};
}

}  // namespace

Result<Bitmaps> ReadBitmaps(const std::filesystem::path& path, BitmapFormat format,
                            std::initializer_list<std::string_view> keywords, int64_t count,
                            PixelRowRule rule) {
  auto file = TRY(ReadSourceFile(path));
  Bitmaps bitmaps;
  std::map<std::pair<std::string, int64_t>, int> headerLines;
  // Points into the result; a std::map does not move its values when others are added, so it stays
  // valid.
  std::vector<uint8_t>* current = nullptr;
  int64_t currentIndex = 0;
  int rowsLeft = 0;
  std::string name;
  for (int line = 1; line <= static_cast<int>(file.lines.size()); ++line) {
    // Tested before blank and comment lines are skipped, because a row may begin with "#". A blank
    // line inside a bitmap is therefore an error.
    if (rowsLeft > 0) {
      TRY(ParsePixelRow(file, line, format, currentIndex, rule, *current));
      --rowsLeft;
      continue;
    }
    const std::string& text = file.lines[static_cast<size_t>(line - 1)];
    size_t end = 0;
    const std::string_view keyword = WordAt(text, end);
    if (keyword.empty() || keyword.starts_with('#')) continue;
    if (std::ranges::find(keywords, keyword) == keywords.end()) {
      return file.Fail(line, "expected a bitmap header ({} INDEX), found \"{}\"",
                       fmt::join(keywords, " or "), keyword);
    }
    auto index = ParseNumber(WordAt(text, end));
    if (!index) return file.Fail(line, "{} index: {}", keyword, index.error());
    if (*index < 0 || *index >= count) {
      return file.Fail(line, "{} index {} out of range 0..{}", keyword, *index, count - 1);
    }
    // Keyword and index together must be unique, so two keywords may use the same index. The
    // stored line number serves the message about a repeat.
    auto [first, added] = headerLines.try_emplace({std::string(keyword), *index}, line);
    if (!added) {
      return file.Fail(line, "{} {} given twice (first at line {})", keyword, *index,
                       first->second);
    }
    current = &bitmaps[std::string(keyword)][*index];
    currentIndex = *index;
    name = fmt::format("{} {}", keyword, *index);
    rowsLeft = format.height;
  }
  // Only the last bitmap can end up here: an earlier one that is short takes the next header for a
  // pixel row and fails there.
  if (rowsLeft > 0) {
    return file.FailAtEnd("{} has {} pixel rows, expected {}", name, format.height - rowsLeft,
                          format.height);
  }
  return bitmaps;
}

// The file must already reach past the last slot, since copying does not grow it. With 8-byte
// bitmaps and first 32, bitmap 1 goes to byte 264. Slots without a bitmap keep their bytes.
void PlaceBitmaps(const std::map<int64_t, std::vector<uint8_t>>& bitmaps, int64_t first,
                  BitmapFormat format, std::vector<uint8_t>& file) {
  for (const auto& [index, bytes] : bitmaps) {
    const size_t at = static_cast<size_t>(first + index) * format.ByteCount();
    std::ranges::copy(bytes, file.begin() + static_cast<ptrdiff_t>(at));
  }
}

}  // namespace halvorn::mkdisk
