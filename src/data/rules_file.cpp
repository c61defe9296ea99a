#include <algorithm>

#include "data/rules.h"
#include "data/word_list.h"

namespace halvorn::data {
namespace {

// Where the parts of a .DTA file lie.
constexpr size_t kPossibleWeather = 384;
constexpr size_t kDaytimePalette = 400;
constexpr size_t kNightPalette = 408;
constexpr size_t kMenCountLimit = 416;
constexpr size_t kTankCountLimit = 432;
constexpr size_t kDataUpdates = 448;
constexpr size_t kStringOffsets = 512;
constexpr size_t kSegmentCount = 14;
// The string offsets count from byte 512, the segments start at byte 544.
constexpr int64_t kFirstSegment = 32;

template <typename Array>
void CopyBytes(std::span<const uint8_t> data, size_t start, Array& to) {
  std::copy_n(data.begin() + static_cast<ptrdiff_t>(start), to.size(), to.begin());
}

// The word list that string segment k fills.
Data::Words& SegmentList(Data& d, size_t k) {
  std::array<Data::Words*, kSegmentCount> lists = {
      &d.UnitTypes,  &d.Strings1,     &d.Formations, &d.Experience,   &d.Strings4,
      &d.Equipments, &d.UnitNames[0], &d.Strings7,   &d.UnitNames[1], &d.Strings9,
      &d.Months,     &d.Sides,        &d.Weather,    &d.Colors,
  };
  return *lists[k];
}

}  // namespace

Result<Data> ParseData(std::span<const uint8_t> data) {
  if (data.size() < kStringOffsets)
    return Errorf("unexpected data file expecting >512, got {}", data.size());
  Data d;
  for (int64_t i = 0; i < kRulesByteCount; ++i) d.UpdateData(i, data[static_cast<size_t>(i)]);
  CopyBytes(data, kPossibleWeather, d.PossibleWeather);
  CopyBytes(data, kDaytimePalette, d.DaytimePalette);
  CopyBytes(data, kNightPalette, d.NightPalette);
  for (size_t i = 0; i < 16; ++i) {
    d.MenCountLimit[i] = data[kMenCountLimit + i];
    d.TankCountLimit[i] = data[kTankCountLimit + i];
  }
  for (size_t k = 0; k < d.DataUpdates.size(); ++k) {
    const size_t at = kDataUpdates + 3 * k;
    d.DataUpdates[k] = {.Day = data[at], .Offset = data[at + 1], .Value = data[at + 2]};
  }

  ByteReader reader(data.subspan(kStringOffsets));
  std::array<int64_t, 16> offsets{};
  for (auto& offset : offsets) {
    auto value = reader.U16();
    if (!value) return std::unexpected(value.error());
    offset = *value - kFirstSegment;
  }
  for (size_t k = 0; k < kSegmentCount; ++k) {
    if (offsets[k + 1] < offsets[k])
      return Errorf("invalid scenario file. Non-monotonic string offsets num {}, {} ({}, {})", k,
                    k + 1, offsets[k], offsets[k + 1]);
    auto segment = reader.Bytes(static_cast<size_t>(offsets[k + 1] - offsets[k]));
    if (!segment) return std::unexpected(segment.error());
    SegmentList(d, k) = SplitWords(*segment);
  }
  return d;
}

Result<Data> ReadData(const atr::FileSystem& fsys, std::string_view filename) {
  auto bytes = fsys.ReadFile(filename);
  if (!bytes) return Errorf("cannot read data file {} ({})", filename, bytes.error());
  return ParseData(*bytes);
}

}  // namespace halvorn::data
