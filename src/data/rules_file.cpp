/*
 * Parses a .DTA file into a Data in one pass: the byte-coded fields first, then the patches, then
 * the word lists cut out by the offset table. The first failure ends the parse with an error, so a
 * caller never gets a partly filled Data.
 */
#include "data/rules.h"
#include "data/rules_layout.h"
#include "data/word_list.h"

namespace halvorn::data {
namespace {

// The string offsets count from byte 512: offset 0 is where segment 0 starts.
constexpr auto kFirstSegment = static_cast<int64_t>(kRulesFirstSegment);

}  // namespace

Result<Data> ParseData(std::span<const uint8_t> data) {
  if (data.size() < kRulesStringOffsets)
    return Errorf("unexpected data file expecting >512, got {}", data.size());
  Data d;
  for (size_t i = 0; i < kRulesUpdatesOffset; ++i) DecodeRulesByte(i, data[i], d);
  for (size_t k = 0; k < d.DataUpdates.size(); ++k) {
    const size_t at = kRulesUpdatesOffset + 3 * k;
    d.DataUpdates[k] = {.Day = data[at], .Offset = data[at + 1], .Value = data[at + 2]};
  }

  ByteReader reader(data.subspan(kRulesStringOffsets));
  std::array<int64_t, 16> offsets{};
  for (auto& offset : offsets) {
    auto value = TRY(reader.U16());
    // Only the differences matter below, as the reader already stands at byte 544: stored values
    // 32 and 50 become 0 and 18, so segment 0 is 18 bytes long.
    offset = value - kFirstSegment;
  }
  for (size_t k = 0; k < kRulesSegmentCount; ++k) {
    // Tested before the subtraction, whose negative result would become a huge size_t. Equal
    // offsets pass and give an empty segment.
    if (offsets[k + 1] < offsets[k])
      return Errorf("invalid scenario file. Non-monotonic string offsets num {}, {} ({}, {})", k,
                    k + 1, offsets[k], offsets[k + 1]);
    auto segment = TRY(reader.Bytes(static_cast<size_t>(offsets[k + 1] - offsets[k])));
    RulesWordLists()[k].words(d) = SplitWords(segment);
  }
  return d;
}

Result<Data> ReadData(const atr::FileSystem& fsys, std::string_view filename) {
  auto bytes = fsys.ReadFile(filename);
  if (!bytes) return Errorf("cannot read data file {} ({})", filename, bytes.error());
  return ParseData(*bytes);
}

}  // namespace halvorn::data
