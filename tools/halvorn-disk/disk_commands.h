#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "atr/file_system.h"

namespace halvorn::disk {

// One file name per line, in the disk's own order.
Result<void> ListFiles(const atr::FileSystem& disk, std::FILE* out);

// The file's bytes, unchanged.
Result<void> PrintFile(const atr::FileSystem& disk, std::string_view name, std::FILE* out);

// Writes every file of the disk into `directory`, creating it if missing. A name that would
// leave the directory is refused before anything is written.
Result<void> ExtractFiles(const atr::FileSystem& disk, const std::filesystem::path& directory);

}  // namespace halvorn::disk
