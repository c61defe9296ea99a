#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace halvorn {

// The parts one after the other: a file or record made of pieces in a test.
inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace halvorn
