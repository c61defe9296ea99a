/*
 * Fixes the byte layout of a replay: a header from EncodeHeader, then records added by
 * AppendRecord, both read back by DecodeReplay. One table of records with their bytes serves the
 * round trip and the test of cut files. Encoding narrows values that do not fit their fields,
 * while decoding refuses bytes that no encoder would write. A file that merely ends inside a
 * record is accepted up to the last whole one.
 */
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/concat_bytes.h"
namespace halvorn::replay {
namespace {

using Bytes = std::vector<uint8_t>;
using platform::Key;
using saves::SaveWriteFailure;

Header TestHeader() {
  Header header;
  header.engineVersion = "0.1";
  // Eight different bytes, so that a wrong byte order cannot go unnoticed; the disk's bytes count
  // up from 0xA0 for the same reason.
  header.seed = 0x0102030405060708;
  for (size_t i = 0; i < header.disk.size(); ++i) header.disk[i] = static_cast<uint8_t>(0xA0 + i);
  return header;
}

// The test header followed by the bytes.
Bytes WithHeader(const Bytes& records) {
  return Concat({EncodeHeader(TestHeader()), records});
}

TEST(ReplayFile, TheHeaderIsLaidOutFieldByField) {
  // Eight letters of magic, the format version 1 in two bytes, then the engine version as a length
  // of 3 and its characters.
  Bytes expected = {'H', 'A', 'L', 'V', 'R', 'E', 'P', 'L', 1, 0, 3, '0', '.', '1'};
  for (uint8_t byte : TestHeader().disk) expected.push_back(byte);
  // The seed closes the header, lowest byte first.
  expected = Concat({expected, {8, 7, 6, 5, 4, 3, 2, 1}});
  EXPECT_EQ(EncodeHeader(TestHeader()), expected);
  auto decoded = DecodeReplay(expected);
  ASSERT_TRUE(decoded) << decoded.error().message;
  EXPECT_EQ(decoded->header, TestHeader());
  EXPECT_TRUE(decoded->records.empty());
}

struct RecordCase {
  Record record;
  Bytes bytes;
};

// Every kind of record, with its bytes.
std::vector<RecordCase> RecordCases() {
  const auto last = static_cast<uint8_t>(platform::kKeyCount - 1);
  // The first byte is the record's type and numbers follow lowest byte first. The cursor's -2
  // becomes FE FF and its 300, which is 0x012C, becomes 2C 01. A touch has a four-byte id before
  // its two-byte coordinates. A list of saves has a two-byte count and one length byte per name; a
  // save that was read has a status of 0 and a four-byte length before its bytes.
  return {
      {Tick{}, {0}},
      {platform::KeyEvent{Key::A, true}, {1, 0, 1}},
      {platform::KeyEvent{static_cast<Key>(last), false}, {1, last, 0}},
      {platform::MouseButtonEvent{true}, {2, 1}},
      {platform::CursorEvent{{-2, 300}}, {3, 0xFE, 0xFF, 0x2C, 0x01}},
      {platform::TouchEvent{-7, {5, -32768}, true}, {4, 0xF9, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0x80, 1}},
      {SavesListed{}, {5, 0, 0}},
      {SavesListed{{"AUTOSAVE", "B"}},
       {5, 2, 0, 8, 'A', 'U', 'T', 'O', 'S', 'A', 'V', 'E', 1, 'B'}},
      {SaveRead{Bytes{9, 8, 7}}, {6, 0, 3, 0, 0, 0, 9, 8, 7}},
      {SaveRead{std::unexpected(saves::SaveReadFailure::NoFolder)}, {6, 1}},
      {SaveRead{std::unexpected(saves::SaveReadFailure::CannotOpen)}, {6, 2}},
      {SaveWritten{}, {7, 0, 0}},
      {SaveWritten{std::unexpected(SaveWriteFailure{SaveWriteFailure::Stage::NoFolder, 0})},
       {7, 1, 0}},
      {SaveWritten{std::unexpected(SaveWriteFailure{SaveWriteFailure::Stage::Write, 3})},
       {7, 5, 3}},
      {SaveWritten{std::unexpected(SaveWriteFailure{SaveWriteFailure::Stage::Commit, 0})},
       {7, 6, 0}},
      {platform::PadEvent{platform::PadControl::A, true}, {8, 0, 1}},
      {platform::PadEvent{platform::PadControl::RightStickLeft, false},
       {8, static_cast<uint8_t>(platform::kPadControlCount - 1), 0}},
      {platform::WheelEvent{-1, 3}, {9, 0xFF, 0xFF, 3, 0}},
  };
}

TEST(ReplayFile, EveryKindOfRecordIsEncodedAndDecodedBack) {
  for (const auto& [record, bytes] : RecordCases()) {
    Bytes encoded;
    AppendRecord(encoded, record);
    EXPECT_EQ(encoded, bytes);
    // Decodes the table's bytes rather than the encoder's output, so a mistake made alike in both
    // directions cannot cancel itself out.
    auto decoded = DecodeReplay(WithHeader(bytes));
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->records, std::vector<Record>{record});
  }
}

TEST(ReplayFile, ASaveReadOfTheMostBytesIsKeptWhole) {
  const Record record = SaveRead{Bytes(kMaxSaveReadSize, 0x55)};
  Bytes bytes = EncodeHeader(TestHeader());
  AppendRecord(bytes, record);
  auto decoded = DecodeReplay(bytes);
  ASSERT_TRUE(decoded) << decoded.error().message;
  EXPECT_EQ(decoded->records, std::vector<Record>{record});
}

TEST(ReplayFile, ValuesOutsideTheirFieldsAreHeldToThem) {
  const std::string longName(300, 'N');
  // Each pair is the record given and the one that survives. Coordinates stop at the ends of 16
  // bits: 40000 becomes 32767. A name's length has one byte, so 300 characters are cut to 255, and
  // a list's count has two, where 65536 would wrap to 0. A save read is cut to the limit, since
  // the decoder refuses a longer one.
  const std::vector<std::pair<Record, Record>> cases = {
      {platform::CursorEvent{{40000, -40000}}, platform::CursorEvent{{32767, -32768}}},
      {platform::TouchEvent{1, {-70000, 70000}, false},
       platform::TouchEvent{1, {-32768, 32767}, false}},
      {SavesListed{{longName}}, SavesListed{{longName.substr(0, 255)}}},
      {SavesListed{std::vector<std::string>(65536, "A")},
       SavesListed{std::vector<std::string>(65535, "A")}},
      {SaveRead{Bytes(kMaxSaveReadSize + 1, 1)}, SaveRead{Bytes(kMaxSaveReadSize, 1)}},
  };
  for (const auto& [given, kept] : cases) {
    Bytes bytes = EncodeHeader(TestHeader());
    AppendRecord(bytes, given);
    auto decoded = DecodeReplay(bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->records, std::vector<Record>{kept});
  }
  Header header = TestHeader();
  header.engineVersion = longName;
  auto decoded = DecodeReplay(EncodeHeader(header));
  ASSERT_TRUE(decoded) << decoded.error().message;
  EXPECT_EQ(decoded->header.engineVersion, longName.substr(0, 255));
}

TEST(ReplayFile, RefusesWhatIsNoReplayOrIsDamaged) {
  const size_t start = EncodeHeader(TestHeader()).size();
  // The offset counts from the first byte after the header, so 0 is the type byte of the first
  // record.
  auto damagedAt = [&](size_t offset) {
    return "damaged replay file at byte " + std::to_string(start + offset);
  };
  Header otherVersion = TestHeader();
  otherVersion.formatVersion = 2;
  Bytes wrongMagic = WithHeader({0});
  wrongMagic[7] = 'X';
  Bytes cutHeader = EncodeHeader(TestHeader());
  // Takes away the last byte of the seed, the smallest possible cut.
  cutHeader.pop_back();
  const std::string cutShort = "damaged replay file: the header is cut short";
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  // The offset points at the field that is wrong, not at the start of its record: in {0, 10} a
  // whole tick comes first and the unknown type stands at 1. The long save read claims 0x000F4241,
  // or 1000001, bytes and is refused at its length, although no bytes follow. Likewise {1, 0xFF}
  // lacks its last byte, but the bad key code counts before the cut. A short file is called cut
  // only while what it has agrees with the magic, which is why "HAX" gets the other message.
  const std::vector<Case> cases = {
      {"wrong magic", wrongMagic, "not a replay file"},
      {"a short file of another kind", {'H', 'A', 'X'}, "not a replay file"},
      {"another format version", EncodeHeader(otherVersion),
       "replay format version 2, this engine reads version 1"},
      {"an unknown record type", WithHeader({0, 10}), damagedAt(1)},
      {"a pad control out of range",
       WithHeader({8, static_cast<uint8_t>(platform::kPadControlCount), 1}), damagedAt(1)},
      {"a key code out of range", WithHeader({1, static_cast<uint8_t>(platform::kKeyCount), 0}),
       damagedAt(1)},
      {"a bool that is 2", WithHeader({2, 2}), damagedAt(1)},
      {"a key's bool that is 2", WithHeader({1, 0, 2}), damagedAt(2)},
      {"a save read too long", WithHeader({6, 0, 0x41, 0x42, 0x0F, 0}), damagedAt(2)},
      {"a read status out of range", WithHeader({6, 3}), damagedAt(1)},
      {"a write stage out of range", WithHeader({7, 7, 0}), damagedAt(1)},
      {"a part of a write that was done", WithHeader({7, 0, 1}), damagedAt(2)},
      {"a value out of range in a cut record", WithHeader({1, 0xFF}), damagedAt(1)},
      {"a header cut short", cutHeader, cutShort},
      {"an empty file", {}, cutShort},
      {"the magic alone", {'H', 'A', 'L', 'V', 'R', 'E', 'P', 'L'}, cutShort},
  };
  for (const auto& [what, bytes, message] : cases) {
    auto decoded = DecodeReplay(bytes);
    ASSERT_FALSE(decoded) << what;
    EXPECT_EQ(decoded.error().message, message) << what;
  }
}

// A file cut anywhere in its records, as one is when its writer was stopped, plays the records
// before the cut.
TEST(ReplayFile, AFileCutInsideItsRecordsDecodesToTheWholeRecordsBeforeTheCut) {
  Bytes file = EncodeHeader(TestHeader());
  std::vector<Record> records;
  // The file's size after each record, which tells how many records are whole at a given cut.
  std::vector<size_t> ends;
  for (const auto& [record, bytes] : RecordCases()) {
    records.push_back(record);
    file = Concat({file, bytes});
    ends.push_back(file.size());
  }
  // Starts at the full header, because a cut inside the header is an error and not an empty
  // replay.
  for (size_t size = EncodeHeader(TestHeader()).size(); size <= file.size(); ++size) {
    auto decoded = DecodeReplay(std::span(file).first(size));
    ASSERT_TRUE(decoded) << "cut at " << size << ": " << decoded.error().message;
    // With a header of n bytes, the tick ends at n + 1 and the key event after it at n + 4. Cuts
    // at n + 1 to n + 3 therefore give one record, and n + 4 gives two.
    const auto whole =
        static_cast<size_t>(std::ranges::count_if(ends, [&](size_t end) { return end <= size; }));
    EXPECT_EQ(decoded->records, std::vector<Record>(records.begin(), records.begin() + whole))
        << "cut at " << size;
  }
}

}  // namespace
}  // namespace halvorn::replay
