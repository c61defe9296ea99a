// Any GENERIC.DTA: the first byte picks the game (0, 1 or 2), the rest is the file.
#include <cstddef>
#include <cstdint>

#include "data/generic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  halvorn::ByteReader reader(std::span(data + 1, size - 1));
  (void)halvorn::data::ParseGeneric(reader, data[0] % 3);
  return 0;
}
