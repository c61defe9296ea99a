#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvorn {

// Appends the low `size` bytes of the value, lowest first.
inline void AppendLittleEndian(std::vector<uint8_t>& out, uint64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace halvorn
