#pragma once

#include <cstdint>

namespace halvorn::data {

// Bit `bit` of a file byte.
constexpr bool Bit(uint8_t value, int bit) {
  return ((value >> bit) & 1) != 0;
}

// The low four bits of `bits` read as a two's complement number, -8 ... 7.
constexpr int64_t SignedNibble(unsigned bits) {
  const int64_t nibble = bits & 15;
  return nibble >= 8 ? nibble - 16 : nibble;
}

}  // namespace halvorn::data
