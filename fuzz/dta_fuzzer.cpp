// Any .DTA file: the rules parse or give an error; the 255-byte image of parsed rules, read
// back into them, changes nothing.
#include <cstddef>
#include <cstdint>

#include "data/rules.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  auto rules = data::ParseData(std::span(data, size));
  if (!rules) return 0;
  std::vector<uint8_t> image;
  rules->WriteFirst255Bytes(image);
  data::Data restored = *rules;
  ByteReader reader(image);
  fuzz::CheckSame(restored.ReadFirst255Bytes(reader).has_value() && restored == *rules,
                  "rules image");
  return 0;
}
