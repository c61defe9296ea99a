/*
 * Packs named files into one byte string and cuts such a string back into files. The writer clips
 * names and contents to what their length fields can hold, so the stored lengths always match the
 * bytes that follow. The reader takes any bytes at all.
 */
#include "file_bundle.h"

#include <algorithm>

namespace halvorn::fuzz {

std::vector<uint8_t> BundleFiles(const std::vector<NamedFile>& files) {
  std::vector<uint8_t> bundle;
  for (const auto& [name, bytes] : files) {
    const size_t nameLength = std::min<size_t>(name.size(), 255);
    const size_t size = std::min<size_t>(bytes.size(), 65535);
    bundle.push_back(static_cast<uint8_t>(nameLength));
    bundle.insert(bundle.end(), name.begin(),
                  name.begin() + static_cast<std::ptrdiff_t>(nameLength));
    // Low byte first: a size of 300 (0x012C) is stored as 2C 01.
    bundle.push_back(static_cast<uint8_t>(size & 0xFF));
    bundle.push_back(static_cast<uint8_t>(size >> 8));
    bundle.insert(bundle.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  }
  return bundle;
}

std::vector<NamedFile> UnbundleFiles(std::span<const uint8_t> bundle) {
  std::vector<NamedFile> files;
  // Hands out at most what is left and moves the bundle past it, so a length too large for the
  // data cannot read beyond the end.
  auto take = [&](size_t count) {
    auto part = bundle.first(std::min(count, bundle.size()));
    bundle = bundle.subspan(part.size());
    return part;
  };
  while (!bundle.empty()) {
    const auto nameLength = take(1)[0];
    const auto name = take(nameLength);
    const auto sizeBytes = take(2);
    // With fewer than two size bytes left the contents are empty, and the loop ends because
    // nothing remains.
    const size_t size = sizeBytes.size() == 2 ? sizeBytes[0] | sizeBytes[1] << 8 : 0;
    const auto bytes = take(size);
    files.emplace_back(std::string(name.begin(), name.end()),
                       std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  return files;
}

}  // namespace halvorn::fuzz
