// Any image bytes: open, list and read every file; each step gives a result or an error.
#include <cstddef>
#include <cstdint>

#include "atr/atr_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto source =
      std::make_shared<halvorn::atr::MemorySource>(std::vector<uint8_t>(data, data + size));
  auto fs = halvorn::atr::NewAtrFS(source);
  if (!fs) return 0;
  auto names = (*fs)->List();
  if (!names) return 0;
  for (const auto& name : *names) (void)(*fs)->ReadFile(name);
  return 0;
}
