#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace halvorn::fuzz {

using NamedFile = std::pair<std::string, std::vector<uint8_t>>;

// Several named files in one byte string, so that a fuzzer can vary a whole disk directory:
// per file a name length byte, the name, a two-byte little-endian size and the contents.
std::vector<uint8_t> BundleFiles(const std::vector<NamedFile>& files);

// The files of a bundle; a file cut short by the end of the data keeps what is there.
std::vector<NamedFile> UnbundleFiles(std::span<const uint8_t> bundle);

}  // namespace halvorn::fuzz
