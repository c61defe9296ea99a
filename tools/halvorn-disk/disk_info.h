#pragma once

#include <cstdio>

#include "atr/file_system.h"

namespace halvorn::disk {

// Loads the disk as the game does and reports what it holds: the game, one line per
// scenario, then whether each scenario loads (its variants, units and cities) or the error
// that stops it. Fails only when the disk-wide data cannot be loaded.
Result<void> PrintInfo(const atr::FileSystem& disk, std::FILE* out);

}  // namespace halvorn::disk
