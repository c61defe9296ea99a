// Any .GEN file: the generals parse or give an error.
#include <cstddef>
#include <cstdint>

#include "data/generals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)halvorn::data::ParseGenerals(std::span(data, size));
  return 0;
}
