#pragma once

#include <chrono>
#include <filesystem>

#include "base/result.h"
#include "platform/image.h"

namespace halvorn::platform {

// A new file name for a screenshot taken at `when`: halvorn-YYYYMMDD-HHMMSS.png (with -2, -3,
// ... when that exists) in the user's pictures folder, or the home folder when there is none.
std::filesystem::path ScreenshotPath(const std::filesystem::path& home,
                                     std::chrono::system_clock::time_point when);

// Writes the logical screen into a new file of the user's and returns its path.
Result<std::filesystem::path> SaveScreenshot(const Image& screen);

}  // namespace halvorn::platform
