// Any .UNI file: the units parse or give an error; parsed units, written and parsed again, are
// the same units.
#include <cstddef>
#include <cstdint>

#include "data/units.h"
#include "fuzz_check.h"

namespace {

std::vector<std::string> Words(const char* stem, int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(stem + std::to_string(i));
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  static const auto types = Words("TYPE", 16);
  static const std::array<std::vector<std::string>, 2> names = {Words("A", 200), Words("B", 200)};
  static const data::Generals generals = {std::vector<data::General>(4), {}};
  ByteReader reader(std::span(data, size));
  auto units = data::ParseUnits(reader, types, names, generals);
  if (!units) return 0;
  std::vector<uint8_t> written;
  units->Write(written);
  ByteReader again(written);
  auto reread = data::ParseUnits(again, types, names, generals);
  fuzz::CheckSame(reread && *reread == *units, "units");
  return 0;
}
