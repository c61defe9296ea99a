// Any packed file: unpack it; what unpacks, packed again, unpacks to the same bytes.
#include <cstddef>
#include <cstdint>

#include "data/packed.h"
#include "fuzz_check.h"
#include "mkdisk/packer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  auto unpacked = data::UnpackFile(std::span(data, size));
  if (!unpacked) return 0;
  auto packed = mkdisk::PackFile(*unpacked);
  if (!packed) return 0;  // every byte value occurs: the packer has no escape byte left
  auto again = data::UnpackFile(*packed);
  fuzz::CheckSame(again && *again == *unpacked, "packed file");
  return 0;
}
