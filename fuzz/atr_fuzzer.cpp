// Any image bytes: open, list and read every file; each step gives a result or an error. The
// files read, written into a new image, read back the same.
#include <cstddef>
#include <cstdint>

#include "atr/atr_file_system.h"
#include "atr/dos2_image_builder.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  auto source = std::make_shared<atr::MemorySource>(std::vector<uint8_t>(data, data + size));
  auto fs = atr::NewAtrFS(source);
  if (!fs) return 0;
  auto names = (*fs)->List();
  if (!names) return 0;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  for (const auto& name : *names) {
    if (auto bytes = (*fs)->ReadFile(name)) files.emplace_back(name, std::move(*bytes));
  }

  atr::Dos2ImageBuilder builder;
  for (const auto& [name, bytes] : files) {
    if (!builder.Add(name, bytes)) return 0;  // a name DOS 2 cannot hold, or the disk is full
  }
  auto copy = atr::NewAtrFS(std::make_shared<atr::MemorySource>(builder.Image()));
  fuzz::CheckSame(copy.has_value(), "disk image");
  for (const auto& [name, bytes] : files) {
    auto read = (*copy)->ReadFile(name);
    fuzz::CheckSame(read && *read == bytes, "file contents");
  }
  return 0;
}
