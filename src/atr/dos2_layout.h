#pragma once

#include <cstdint>

namespace halvorn::atr {

// Where Atari DOS 2 keeps its directory, shared by the image reader and the image builder.
inline constexpr int kFirstDirectorySector = 361;
inline constexpr int kDirectorySectors = 8;
inline constexpr int kEntriesPerSector = 8;
inline constexpr int kEntrySize = 16;

// Flags of a directory entry.
inline constexpr uint8_t kFlagInUse = 0x40;
inline constexpr uint8_t kFlagDeleted = 0x80;

}  // namespace halvorn::atr
