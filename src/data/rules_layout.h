#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/rules.h"

namespace halvorn::data {

// The layout of a .DTA file, written down once for everything that reads or writes its bytes:
// the reader (ParseData, and UpdateData for the day-by-day patches), the rules image of a save
// (WriteFirst255Bytes, ApplyFirst255Bytes) and mkdisk, which writes the file from rules.txt.
//
//   0 ... 382    the rules bytes (kRulesByteCount): the fields of RulesFields() below 383.
//                UpdateData decodes them one byte at a time; the first kRulesImageSize of them
//                are the rules image a save holds
//   383          nothing
//   384 ... 447  tables read once: the fields of RulesFields() from 384 on
//   448 ... 510  the day-by-day patches, three bytes each: day, offset, value
//   511          nothing
//   512 ... 543  16 little-endian offsets of the string segments, counted from byte 512;
//                offset 15 is not used
//   544 ...      the 14 string segments: the word lists of RulesWordLists(), in order
inline constexpr size_t kRulesUpdatesOffset = 448;
inline constexpr size_t kRulesStringOffsets = 512;
inline constexpr size_t kRulesSegmentCount = 14;
// The offset of the first segment, which starts right after the 16 offsets.
inline constexpr size_t kRulesFirstSegment = 32;

// How a field's value sits in its byte: the value a byte gives it, and what writing the value
// puts into the byte. A byte that two fields share is the sum of what each writes.
enum class RulesCoding : uint8_t {
  Byte,              // the byte, 0 ... 255
  LowNibble,         // bits 0-3, 0 ... 15
  HighNibble,        // bits 4-7, 0 ... 15
  SignedLowNibble,   // bits 0-3 as -8 ... 7
  SignedHighNibble,  // bits 4-7 as -8 ... 7
  // Bits 0-2, 0 ... 7 (bit 3 belongs to no field). The value is written as it is.
  Low3Bits,
  // Bits 4-7 times 8: 0, 8 ... 120. The value is written doubled.
  HighNibbleTimes8,
  // Bits 0-3, a hue 0 ... 15; the byte holds nothing else. The value is written as it is.
  Hue,
  // Read only: fields decoded from a byte that another field writes whole.
  Low5Bits,  // bits 0-4, 0 ... 31
  BitSet,    // bit RulesField::bit is set
  BitClear,  // bit RulesField::bit is clear
};

// A field of Data that lives in the first 448 bytes of a .DTA file: a single number, a list
// (one line) or a table (lines one after another), one entry a byte.
struct RulesField {
  std::string_view name;  // the field's name in Data, and its keyword in rules.txt
  size_t offset = 0;      // the byte of its first entry
  size_t lines = 1;
  size_t count = 1;  // entries a line: the field covers lines x count bytes
  RulesCoding coding = RulesCoding::Byte;
  int bit = 0;        // the bit of BitSet and BitClear
  size_t unread = 0;  // how many of the last entries are written but never read
  int64_t (*get)(const Data& data, size_t line, size_t i) = nullptr;
  void (*set)(Data& data, size_t line, size_t i, int64_t value) = nullptr;

  // Whether the field is written (and given in rules.txt), not only decoded.
  bool Written() const;
  // The values it can hold: min ... max, multiples of step.
  int64_t Min() const;
  int64_t Max() const;
  int64_t Step() const;
};

// Every field of the rules bytes and the tables after them, in the order of rules.txt
// (opendisk/FORMAT.md), each read-only field after the one that writes its byte. Byte 172, the
// pairs at 238 ... 247 and 250, 251 and 254 belong to no field.
std::span<const RulesField> RulesFields();

// Decodes the byte at `offset` of a .DTA file into the fields stored there; an offset that
// stores nothing changes nothing.
void DecodeRulesByte(size_t offset, uint8_t value, Data& data);

// Writes `bytes` as the first bytes of a .DTA file from the fields whose entries lie there;
// the bytes of no field are 0.
void EncodeRulesBytes(const Data& data, std::span<uint8_t> bytes);

// A word list of a .DTA file: its keyword in rules.txt and its place in Data.
struct RulesWordList {
  std::string_view name;
  Data::Words& (*words)(Data& data);
};

// The word lists in the order of the file's string segments.
std::span<const RulesWordList, kRulesSegmentCount> RulesWordLists();

}  // namespace halvorn::data
