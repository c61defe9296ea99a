// Any .SCN file: the scenario catalogue entry parses or gives an error.
#include <cstddef>
#include <cstdint>

#include "data/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)halvorn::data::ParseScn(std::span(data, size));
  return 0;
}
