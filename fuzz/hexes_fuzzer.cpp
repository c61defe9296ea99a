// Any HEXES.DTA: the hex tables parse or give an error.
#include <cstddef>
#include <cstdint>

#include "data/hexes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  halvorn::ByteReader reader(std::span(data, size));
  (void)halvorn::data::ParseHexes(reader);
  return 0;
}
