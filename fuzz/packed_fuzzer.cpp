#include <cstddef>
#include <cstdint>

#include "data/packed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)halvorn::data::UnpackFile(std::span(data, size));
  return 0;
}
