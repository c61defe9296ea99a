#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "saves/save_store.h"

// The constants of the replay file's layout that its encoder and decoder share.
namespace halvorn::replay::layout {

inline constexpr std::array<uint8_t, 8> kMagic = {'H', 'A', 'L', 'V', 'R', 'E', 'P', 'L'};

// The type byte of each record.
enum class RecordType : uint8_t {
  Tick,
  Key,
  MouseButton,
  Cursor,
  Touch,
  SavesListed,
  SaveRead,
  SaveWritten,
  Pad,
  Wheel,
};
inline constexpr unsigned kRecordTypeCount = static_cast<unsigned>(RecordType::Wheel) + 1;

// The most bytes of a length-prefixed string, and the most names of a listing.
inline constexpr size_t kMaxStringSize = UINT8_MAX;
inline constexpr size_t kMaxNames = UINT16_MAX;

// The status byte of a SaveRead or SaveWritten record: kDone, or kFailed + the failure.
inline constexpr uint8_t kDone = 0;
inline constexpr uint8_t kFailed = 1;
inline constexpr unsigned kReadFailureCount =
    static_cast<unsigned>(saves::SaveReadFailure::CannotOpen) + 1;
inline constexpr unsigned kWriteStageCount =
    static_cast<unsigned>(saves::SaveWriteFailure::Stage::Commit) + 1;

}  // namespace halvorn::replay::layout
