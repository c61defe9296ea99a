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
  // The record's first byte (generals.txt's data0), kept whole; the code reads only its bits,
  // below.
  uint8_t Data0 = 0;
  // The bits of Data0 weigh the terms of the opponent's order choice for the general's units
  // (passValue, ai/order_choice.cpp): bits 0 ... 3 double a term, bits 4 ... 7 halve it.
  // Bits 0 and 4: the troops at risk in a cell the unit cannot hold (hold ratio x friendly
  // strength). Bits 1 and 5: the own worth at risk there when an enemy is in it. Bits 2 and
  // 6: the prize of an attack (the enemy's worth x the attack ratio). Bits 3 and 7: the
  // attack ratio, times the enemy's strength in the cell.
  bool Data0_0 = false, Data0_1 = false, Data0_2 = false, Data0_3 = false;
  bool Data0_4 = false, Data0_5 = false, Data0_6 = false, Data0_7 = false;
  int64_t Attack = 0;  // 0 ... 15
  // -8 ... 7: added to the attack ratio of the general's units in the opponent's order
  // choice (attackRatio, ai/order_choice.cpp).
  int64_t Data1High = 0;
  int64_t Defence = 0;  // 0 ... 15
  // -8 ... 7: added to the hold ratio when a unit in contact weighs giving up its cell
  // (ai/order_choice.cpp); when 4 x Data2High + the unit's fatigue exceeds 96, the unit weighs
  // only the ground and its neighbours in choosing where to defend (ai/objective_choice.cpp).
  int64_t Data2High = 0;
  int64_t Movement = 0;  // 0 ... 15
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
