// Any WAR.PIC: the message icons parse or give an error.
#include <cstddef>
#include <cstdint>

#include "data/icons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)halvorn::data::ParseIcons(std::span(data, size));
  return 0;
}
