#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "atr/file_system.h"
#include "base/result.h"

namespace halvorn::atr {

// What names a disk by its content: the SHA-256 over its files sorted by name, each as its
// name's length (u32 little-endian), the name, its content's length (u64 little-endian) and the
// content. A disk image and the folder extracted from it have the same identity.
using DiskIdentity = std::array<uint8_t, 32>;

// The disk's identity; an error when a file cannot be listed or read.
Result<DiskIdentity> IdentifyDisk(const FileSystem& disk);

// The identity as 64 lowercase hex digits.
std::string IdentityHex(const DiskIdentity& identity);

}  // namespace halvorn::atr
