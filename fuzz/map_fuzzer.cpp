// Any MERIDOX.MAP contents: the 64 x 64 map parses or gives an error.
#include <cstddef>
#include <cstdint>

#include "data/map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)halvorn::data::ParseMap(std::span(data, size), 64, 64);
  return 0;
}
