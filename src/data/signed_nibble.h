#pragma once

#include <cstdint>

namespace halvorn::data {

// The low four bits of `bits` read as a two's complement number, -8 ... 7.
constexpr int64_t SignedNibble(unsigned bits) {
  const int64_t nibble = bits & 15;
  return nibble >= 8 ? nibble - 16 : nibble;
}

}  // namespace halvorn::data
