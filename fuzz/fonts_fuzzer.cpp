// Any of the three font files: the first byte picks MERIDOXI.FNT, MERIDOXS.FNT or FLAG.FNT,
// the rest takes its place beside the open disk's other two.
#include <cstddef>
#include <cstdint>

#include "data/sprites.h"
#include "open_disk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace halvorn;
  if (size == 0) return 0;
  static const std::array<std::vector<uint8_t>, 3> files = [] {
    const auto& disk = fuzz::OpenDisk(0);
    return std::array{*disk.ReadFile("MERIDOXI.FNT"), *disk.ReadFile("MERIDOXS.FNT"),
                      *disk.ReadFile("FLAG.FNT")};
  }();
  const size_t which = data[0] % 3;
  std::array<std::span<const uint8_t>, 3> parts = {files[0], files[1], files[2]};
  parts[which] = std::span(data + 1, size - 1);
  (void)data::ParseSprites(parts[0], parts[1], parts[2]);
  return 0;
}
