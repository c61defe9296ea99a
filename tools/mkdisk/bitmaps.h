#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace halvorn::mkdisk {

// The size and depth of the bitmaps of a source file.
struct BitmapFormat {
  int width = 8;
  int height = 8;
  int bits = 1;  // 1: rows of "." and "#"; 2: rows of ".", "-", "+" and "#" (0 to 3)

  // The bytes of one encoded bitmap: rows from the top, pixels from the most significant bit.
  size_t ByteCount() const { return static_cast<size_t>(width * height * bits / 8); }
};

inline constexpr BitmapFormat kCharacterBitmap{8, 8, 1};
inline constexpr BitmapFormat kIntroBitmap{4, 8, 2};
inline constexpr BitmapFormat kIconBitmap{8, 16, 1};

// The encoded bitmaps of a source file: header keyword, then bitmap index, to bytes.
using Bitmaps = std::map<std::string, std::map<int64_t, std::vector<uint8_t>>, std::less<>>;

// A rule of a file's pixel rows: what is wrong with `row` (its pixel characters) of bitmap
// `index`, or an empty text when nothing is.
using PixelRowRule = std::string (*)(int64_t index, std::string_view row);

// Reads a bitmap file. Each bitmap is a header line "KEYWORD INDEX [LABEL...]", with one of
// the given keywords and an index below `count` (the label is free text and ignored), followed
// by exactly `format.height` pixel rows. A pixel row is a line of `format.width` pixel
// characters, which may be indented and followed by blanks and a comment; a "#" inside the
// row is a pixel. Outside bitmaps, blank lines and comment lines are skipped. A row that
// breaks `rule`, when given, fails at its line.
Result<Bitmaps> ReadBitmaps(const std::filesystem::path& path, BitmapFormat format,
                            std::initializer_list<std::string_view> keywords, int64_t count,
                            PixelRowRule rule = nullptr);

// Copies bitmap i of `bitmaps` into slot first + i of `file` (slots of format.ByteCount() bytes).
void PlaceBitmaps(const std::map<int64_t, std::vector<uint8_t>>& bitmaps, int64_t first,
                  BitmapFormat format, std::vector<uint8_t>& file);

}  // namespace halvorn::mkdisk
