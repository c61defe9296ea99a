#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atr/file_system.h"
#include "base/result.h"

namespace halvorn::data {

// A general of a scenario's order of battle (one 16-byte record of its .GEN file).
struct General {
  uint8_t Data0 = 0;
  bool Data0_0 = false, Data0_1 = false, Data0_2 = false, Data0_3 = false;  // bits of Data0
  bool Data0_4 = false, Data0_5 = false, Data0_6 = false, Data0_7 = false;
  int64_t Attack = 0;     // 0 ... 15
  int64_t Data1High = 0;  // -8 ... 7
  int64_t Defence = 0;    // 0 ... 15
  int64_t Data2High = 0;  // -8 ... 7
  int64_t Movement = 0;   // 0 ... 15
  std::string Name;

  bool operator==(const General&) const = default;
};

// The generals per side; each side holds exactly 8 after parsing.
using Generals = std::array<std::vector<General>, 2>;

// Parses the bytes of a .GEN file: 16 records, 8 for side 0, then 8 for side 1. A file that
// ends between records leaves the remaining generals all zero; one that ends inside a
// record's four data bytes fails with "unexpected EOF".
Result<Generals> ParseGenerals(std::span<const uint8_t> data);

// Reads and parses the generals file `filename` of the disk.
Result<Generals> ReadGenerals(const atr::FileSystem& fsys, std::string_view filename);

}  // namespace halvorn::data
