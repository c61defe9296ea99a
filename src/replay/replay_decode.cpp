/*
 * Turns a replay file's bytes into a Replay: the header first, then records until the bytes run
 * out. One ByteReader keeps the position throughout, while FieldReaders on it note faults. The
 * record readers don't stop at a fault but carry on with zeros, and DecodeReplay checks once per
 * record and drops a faulty one. A value out of range fails the whole file, while a cut record
 * just ends the replay.
 */
#include "replay/replay_file.h"

#include <algorithm>
#include <utility>

#include "replay/field_reader.h"
#include "replay/replay_layout.h"

namespace halvorn::replay {

namespace {

using layout::RecordType;

platform::Point readPoint(FieldReader& in) {
  const int x = static_cast<int>(in.Signed(2));
  return {x, static_cast<int>(in.Signed(2))};
}

platform::InputEvent readKey(FieldReader& in) {
  // Below keeps the number within the enum before the cast.
  const auto key = static_cast<platform::Key>(in.Below(1, platform::kKeyCount));
  return platform::KeyEvent{key, in.Bool()};
}

platform::InputEvent readPad(FieldReader& in) {
  const auto control = static_cast<platform::PadControl>(in.Below(1, platform::kPadControlCount));
  return platform::PadEvent{control, in.Bool()};
}

platform::InputEvent readTouch(FieldReader& in) {
  const int id = static_cast<int>(in.Signed(4));
  const platform::Point position = readPoint(in);
  return platform::TouchEvent{id, position, in.Bool()};
}

SavesListed readSavesListed(FieldReader& in) {
  SavesListed listed;
  // Without the check for a fault, a cut file could add up to 65535 empty names.
  for (uint64_t count = in.Number(2); count > 0 && !in.Faulted(); --count) {
    listed.names.push_back(in.String());
  }
  return listed;
}

SaveRead readSaveRead(FieldReader& in) {
  // The status is kDone, or kFailed plus the failure's number, which is taken off again below.
  const auto status =
      static_cast<uint8_t>(in.Below(1, layout::kFailed + layout::kReadFailureCount));
  if (status != layout::kDone) {
    return {std::unexpected(static_cast<saves::SaveReadFailure>(status - layout::kFailed))};
  }
  // Below excludes its limit, so the + 1 lets in a save of exactly kMaxSaveReadSize bytes.
  const auto bytes = in.Bytes(in.Below(4, kMaxSaveReadSize + 1));
  // Copied, because the span points into the file's bytes, which OpenReplay drops when it returns.
  return {std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

SaveWritten readSaveWritten(FieldReader& in) {
  const auto status = static_cast<uint8_t>(in.Below(1, layout::kFailed + layout::kWriteStageCount));
  if (status == layout::kDone) {
    in.Below(1, 1);  // a write that was done failed in no part
    return {};
  }
  const auto stage = static_cast<saves::SaveWriteFailure::Stage>(status - layout::kFailed);
  return {std::unexpected(saves::SaveWriteFailure{stage, static_cast<uint8_t>(in.Number(1))})};
}

Record readRecord(FieldReader& in) {
  // After a fault the type reads as 0, so some case still runs and its record is thrown away.
  switch (static_cast<RecordType>(in.Below(1, layout::kRecordTypeCount))) {
    case RecordType::Tick:
      return Tick{};
    case RecordType::Key:
      return readKey(in);
    case RecordType::MouseButton:
      return platform::InputEvent{platform::MouseButtonEvent{in.Bool()}};
    case RecordType::Cursor:
      return platform::InputEvent{platform::CursorEvent{readPoint(in)}};
    case RecordType::Touch:
      return readTouch(in);
    case RecordType::SavesListed:
      return readSavesListed(in);
    case RecordType::SaveRead:
      return readSaveRead(in);
    case RecordType::SaveWritten:
      return readSaveWritten(in);
    case RecordType::Pad:
      return readPad(in);
    case RecordType::Wheel: {
      const platform::Point notches = readPoint(in);
      return platform::InputEvent{platform::WheelEvent{notches.x, notches.y}};
    }
  }
  std::unreachable();  // the type was read below the count of types
}

// The header: an error for a file of another kind or format version, or one cut short.
Result<Header> readHeader(std::span<const uint8_t> bytes, FieldReader& in) {
  // Compares as many bytes as there are: a file that ends inside the magic, even an empty one, is
  // told to be cut short rather than of another kind.
  const auto start = bytes.first(std::min(bytes.size(), layout::kMagic.size()));
  if (!std::ranges::equal(start, std::span(layout::kMagic).first(start.size()))) {
    return Errorf("not a replay file");
  }
  in.Bytes(layout::kMagic.size());
  Header header;
  header.formatVersion = static_cast<uint16_t>(in.Number(2));
  // A cut version reads as 0 and would be reported as a wrong version without the check for a cut.
  if (!in.Cut() && header.formatVersion != kFormatVersion) {
    return Errorf("replay format version {}, this engine reads version {}", header.formatVersion,
                  kFormatVersion);
  }
  header.engineVersion = in.String();
  std::ranges::copy(in.Bytes(header.disk.size()), header.disk.begin());
  header.seed = in.Number(8);
  // One check covers all the reads above, as a cut stays noted.
  if (in.Cut()) return Errorf("damaged replay file: the header is cut short");
  return header;
}

}  // namespace

Result<Replay> DecodeReplay(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  FieldReader headerFields(reader);
  auto header = TRY(readHeader(bytes, headerFields));
  Replay replay{std::move(header), {}};
  while (!reader.AtEnd()) {
    // A new reader starts without a fault. Each record takes at least its type byte or faults, so
    // the loop ends.
    FieldReader in(reader);
    Record record = readRecord(in);
    if (auto damage = in.Damage()) return Errorf("damaged replay file at byte {}", *damage);
    if (in.Cut()) break;  // the file ends inside this record: the replay ends before it
    replay.records.push_back(std::move(record));
  }
  return replay;
}

}  // namespace halvorn::replay
