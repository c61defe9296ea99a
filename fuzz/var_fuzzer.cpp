// Any .VAR file: the variants parse; parsed variants, written and parsed again, write the same
// bytes.
#include <cstddef>
#include <cstdint>

#include "data/variants.h"
#include "fuzz_check.h"

namespace {

std::vector<uint8_t> Written(const std::vector<halvorn::data::Variant>& variants) {
  std::vector<uint8_t> out;
  for (const auto& variant : variants) variant.Write(out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  ByteReader reader(std::span(data, size));
  const auto written = Written(data::ParseVariants(reader));
  ByteReader again(written);
  fuzz::CheckSame(Written(data::ParseVariants(again)) == written, "variants");
  return 0;
}
