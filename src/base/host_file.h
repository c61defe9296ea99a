#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/result.h"

namespace halvorn {

// The whole content of a file of the host.
Result<std::vector<uint8_t>> ReadHostFile(const std::filesystem::path& path);

// Replaces a file of the host with `bytes`. The bytes go to a temporary file beside it that is
// then renamed, so an existing file is never left half written.
Result<void> WriteHostFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace halvorn
