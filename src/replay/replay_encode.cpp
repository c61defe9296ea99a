/*
 * Writes the header and records in the byte form that DecodeReplay reads, so field order and sizes
 * must match on both sides. EncodeHeader gives the file's start, and AppendRecord adds one record
 * behind what is there: a type byte, then that type's fields. Values too large for their field are
 * cut or clamped before they are written, which keeps the lengths and counts in the file true to
 * what follows them.
 */
#include "replay/replay_file.h"

#include <algorithm>
#include <string_view>

#include "base/little_endian.h"
#include "base/overloaded.h"
#include "base/saturate.h"
#include "game/save_file.h"
#include "replay/replay_layout.h"

namespace halvorn::replay {

namespace {

using layout::RecordType;

static_assert(game::kMaxSaveFileSize + 1 <= kMaxSaveReadSize,
              "every answer of the save store fits a SaveRead record");

void appendType(std::vector<uint8_t>& out, RecordType type) {
  out.push_back(static_cast<uint8_t>(type));
}

// A string as its length (u8) and bytes, cut to the longest the length tells.
void appendString(std::vector<uint8_t>& out, std::string_view text) {
  // Keeps the size within its byte: 300 would be written as 44, and the bytes left over would be
  // read as the next fields. A shorter text stays whole.
  text = text.substr(0, layout::kMaxStringSize);
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

void appendPoint(std::vector<uint8_t>& out, platform::Point point) {
  // Clamped, as a plain cast would wrap: 40000 is stored as 32767, not as -25536. The unsigned
  // cast keeps the bits, so -1 becomes FF FF.
  AppendLittleEndian(out, static_cast<uint16_t>(SaturatedI16(point.x)), 2);
  AppendLittleEndian(out, static_cast<uint16_t>(SaturatedI16(point.y)), 2);
}

void appendInput(std::vector<uint8_t>& out, const platform::InputEvent& event) {
  std::visit(Overloaded{
                 [&](const platform::KeyEvent& key) {
                   appendType(out, RecordType::Key);
                   out.push_back(static_cast<uint8_t>(key.key));
                   // A bool becomes a byte of 0 or 1, the two values FieldReader::Bool takes.
                   out.push_back(key.down);
                 },
                 [&](const platform::MouseButtonEvent& button) {
                   appendType(out, RecordType::MouseButton);
                   out.push_back(button.down);
                 },
                 [&](const platform::CursorEvent& cursor) {
                   appendType(out, RecordType::Cursor);
                   appendPoint(out, cursor.position);
                 },
                 [&](const platform::TouchEvent& touch) {
                   appendType(out, RecordType::Touch);
                   // The cast keeps a negative id's bits, and Signed(4) brings the sign back.
                   AppendLittleEndian(out, static_cast<uint32_t>(touch.id), 4);
                   appendPoint(out, touch.position);
                   out.push_back(touch.down);
                 },
                 [&](const platform::PadEvent& pad) {
                   appendType(out, RecordType::Pad);
                   out.push_back(static_cast<uint8_t>(pad.control));
                   out.push_back(pad.down);
                 },
                 [&](const platform::WheelEvent& wheel) {
                   appendType(out, RecordType::Wheel);
                   // The notches travel as a point and are clamped like one.
                   appendPoint(out, {wheel.dx, wheel.dy});
                 },
             },
             event);
}

void appendSavesListed(std::vector<uint8_t>& out, const SavesListed& listed) {
  appendType(out, RecordType::SavesListed);
  // Limited before the count is written, so the count matches the names that follow. Names past
  // the limit are left out.
  const size_t count = std::min(listed.names.size(), layout::kMaxNames);
  AppendLittleEndian(out, count, 2);
  for (size_t i = 0; i < count; ++i) appendString(out, listed.names[i]);
}

void appendSaveRead(std::vector<uint8_t>& out, const SaveRead& read) {
  appendType(out, RecordType::SaveRead);
  if (!read.result) {
    // Shifted by kFailed to keep failures apart from kDone. No size or bytes follow.
    out.push_back(layout::kFailed + static_cast<uint8_t>(read.result.error()));
    return;
  }
  out.push_back(layout::kDone);
  const size_t size = std::min(read.result->size(), kMaxSaveReadSize);
  AppendLittleEndian(out, size, 4);
  out.insert(out.end(), read.result->begin(), read.result->begin() + static_cast<ptrdiff_t>(size));
}

void appendSaveWritten(std::vector<uint8_t>& out, const SaveWritten& written) {
  appendType(out, RecordType::SaveWritten);
  if (written.result) {
    out.push_back(layout::kDone);
    // Stands where a failure has its part, so both forms are two bytes after the type. The decoder
    // takes nothing but 0 here.
    out.push_back(0);
    return;
  }
  out.push_back(layout::kFailed + static_cast<uint8_t>(written.result.error().stage));
  out.push_back(written.result.error().part);
}

}  // namespace

std::vector<uint8_t> EncodeHeader(const Header& header) {
  std::vector<uint8_t> out(layout::kMagic.begin(), layout::kMagic.end());
  // Right behind the magic, so a reader can refuse another version before it reads the fields that
  // follow.
  AppendLittleEndian(out, header.formatVersion, 2);
  appendString(out, header.engineVersion);
  // Goes in without a length, since the decoder knows its fixed size.
  out.insert(out.end(), header.disk.begin(), header.disk.end());
  AppendLittleEndian(out, header.seed, 8);
  return out;
}

// Appends to out and leaves what it holds, so several records can be gathered in one buffer. The
// decoder finds a record's end by reading its fields, as no total length is stored.
void AppendRecord(std::vector<uint8_t>& out, const Record& record) {
  std::visit(Overloaded{
                 [&](const platform::InputEvent& event) { appendInput(out, event); },
                 [&](const Tick&) { appendType(out, RecordType::Tick); },
                 [&](const SavesListed& listed) { appendSavesListed(out, listed); },
                 [&](const SaveRead& read) { appendSaveRead(out, read); },
                 [&](const SaveWritten& written) { appendSaveWritten(out, written); },
             },
             record);
}

}  // namespace halvorn::replay
