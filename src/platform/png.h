#pragma once

#include <filesystem>

#include "base/result.h"
#include "platform/image.h"

namespace halvorn::platform {

// Writes the image as an 8-bit RGBA PNG file.
Result<void> WritePng(const Image& image, const std::filesystem::path& path);

// Reads a PNG file of any colour type as 8-bit RGBA.
Result<Image> ReadPng(const std::filesystem::path& path);

}  // namespace halvorn::platform
