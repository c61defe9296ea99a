#pragma once

#include <algorithm>
#include <cstdint>

namespace halvorn {

// Values written into fixed-width fields of a file are held to the field's range, never
// wrapped: 262 men saved in a byte read back as 255, not 6.
constexpr uint8_t SaturatedU8(int64_t value) {
  return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, UINT8_MAX));
}
constexpr uint16_t SaturatedU16(int64_t value) {
  return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, UINT16_MAX));
}
constexpr int16_t SaturatedI16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace halvorn
