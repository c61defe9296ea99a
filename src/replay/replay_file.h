#pragma once

// A replay file: a header, then records up to the end of the file.
//   header: "HALVREPL", the format version (u16), the engine version (u8 length and bytes), the
//           disk identity (32 bytes), the seed (u64)
//   record: its type byte, then its fields
//     0 Tick             nothing more
//     1 KeyEvent         key (u8, a platform::Key), down (u8, 0 or 1)
//     2 MouseButtonEvent down
//     3 CursorEvent      x, y (i16)
//     4 TouchEvent       id (i32), x, y (i16), down
//     5 SavesListed      count (u16), then each name as u8 length and bytes
//     6 SaveRead         status (u8: 0 when the bytes follow, else 1 + the failure), then for the
//                        bytes their length (u32, at most kMaxSaveReadSize) and the bytes
//     7 SaveWritten      status (u8: 0 for done, else 1 + the stage), part (u8, 0 when done)
//     8 PadEvent         control (u8, a platform::PadControl), down
//     9 WheelEvent       notches across, down (i16)
// Numbers are little-endian. A value too large for its field is held to the field on encoding:
// positions and notches to the i16 range, the engine version and each name to 255 bytes, a listing
// to 65,535 names, a save read to kMaxSaveReadSize bytes.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "atr/disk_identity.h"
#include "base/result.h"
#include "platform/input.h"
#include "saves/save_store.h"

namespace halvorn::replay {

inline constexpr uint16_t kFormatVersion = 1;
// No save read holds more bytes (the store gives at most one more than the longest save).
inline constexpr size_t kMaxSaveReadSize = 1'000'000;

// What a replay plays: the game, its version and disk, and the seed of its random numbers.
struct Header {
  uint16_t formatVersion = kFormatVersion;
  std::string engineVersion;
  atr::DiskIdentity disk{};
  uint64_t seed = 0;

  bool operator==(const Header&) const = default;
};

// One update of the game; the input events recorded before it are the ones it shows.
struct Tick {
  bool operator==(const Tick&) const = default;
};
// The answer to SaveStore::List.
struct SavesListed {
  std::vector<std::string> names;

  bool operator==(const SavesListed&) const = default;
};
// The answer to SaveStore::Read.
struct SaveRead {
  std::expected<std::vector<uint8_t>, saves::SaveReadFailure> result;

  bool operator==(const SaveRead&) const = default;
};
// The answer to SaveStore::Write.
struct SaveWritten {
  std::expected<void, saves::SaveWriteFailure> result;

  bool operator==(const SaveWritten&) const = default;
};

// What happened in a session, in the order it happened: the window's input events, the game's
// updates, and the save store's answers.
using Record = std::variant<platform::InputEvent, Tick, SavesListed, SaveRead, SaveWritten>;

// A session as recorded: its header and its records.
struct Replay {
  Header header;
  std::vector<Record> records;

  bool operator==(const Replay&) const = default;
};

// The header's bytes, which begin a replay file.
std::vector<uint8_t> EncodeHeader(const Header& header);
// Appends the record's bytes.
void AppendRecord(std::vector<uint8_t>& out, const Record& record);

// The replay in the bytes. Refuses a file of another kind or format version, a header cut
// short, and a record of an unknown type or a value out of its range ("damaged replay file at
// byte N", the offset of that value). A file that ends inside a record, as one does when the
// program that wrote it was stopped, is no error: the replay ends with the last whole record.
Result<Replay> DecodeReplay(std::span<const uint8_t> bytes);

}  // namespace halvorn::replay
