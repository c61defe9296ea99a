#pragma once

#include <memory>
#include <string>

#include "atr/file_system.h"

namespace halvorn::atr {

// Opens the game disk named on a command line: a host directory holding the disk's files,
// or an ATR image file.
Result<std::unique_ptr<FileSystem>> OpenDisk(const std::string& path);

}  // namespace halvorn::atr
