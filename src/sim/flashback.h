#pragma once

#include <cstdint>
#include <vector>

#include "base/byte_reader.h"
#include "base/result.h"
#include "data/coords.h"

namespace halvorn::sim {

// One unit of a day's snapshot.
struct FlashbackUnit {
  data::UnitCoords XY;
  int64_t ColorPalette = 0;  // 0..15
  int64_t Type = 0;          // 0..15
  bool operator==(const FlashbackUnit&) const = default;
};

// The units in the game at one midnight, side 0's first.
using FlashbackUnits = std::vector<FlashbackUnit>;
// One snapshot per elapsed day.
using FlashbackHistory = std::vector<FlashbackUnits>;

// A snapshot never holds more units than both sides' lists can.
inline constexpr uint64_t kMaxFlashbackUnits = 128;

// An unsigned 64-bit count, then four bytes per unit: X, Y, Type + 16 * ColorPalette, 0.
void WriteFlashbackUnits(const FlashbackUnits& units, std::vector<uint8_t>& out);
// A 64-bit count of days, then each snapshot.
void WriteFlashbackHistory(const FlashbackHistory& history, std::vector<uint8_t>& out);

// Read a snapshot or a whole history; the list is replaced only when everything was read.
// A snapshot of more than kMaxFlashbackUnits units is refused.
Result<void> ReadFlashbackUnits(ByteReader& reader, FlashbackUnits& units);
Result<void> ReadFlashbackHistory(ByteReader& reader, FlashbackHistory& history);

}  // namespace halvorn::sim
