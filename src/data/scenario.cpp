/*
 * Reads the scenario descriptions of a disk: it picks the scenario files from the listing, cuts
 * each into eleven segments and turns those into a Scenario. Text segments are checked and
 * converted first, driven by a small table, and the fixed-size binary tail last. A failure at any
 * step is returned as an error, with no partial result.
 */
#include "data/scenario.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "data/game.h"

namespace halvorn::data {
namespace {

constexpr uint8_t kEndOfLine = 155;
constexpr size_t kSegments = 11;
constexpr size_t kBinarySize = 8;

std::string Text(std::span<const uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

// Splits at the first ten end-of-line bytes; the last segment keeps everything after them.
std::vector<std::span<const uint8_t>> SplitSegments(std::span<const uint8_t> data) {
  std::vector<std::span<const uint8_t>> segments;
  size_t start = 0;
  // Stopping after ten separators matters because the binary tail may itself contain a byte 155,
  // which must not split it.
  for (size_t i = 0; i < data.size() && segments.size() + 1 < kSegments; ++i) {
    if (data[i] != kEndOfLine) continue;
    segments.push_back(data.subspan(start, i - start));
    start = i + 1;
  }
  // Pushed even when empty, so a file with fewer than ten separators yields fewer than eleven
  // segments, which ParseScn rejects.
  segments.push_back(data.subspan(start));
  return segments;
}

// A signed decimal integer: an optional sign and one or more digits, nothing else, within
// the range of int64_t.
std::optional<int64_t> ParseDecimal(std::string_view text) {
  // from_chars takes a minus sign but no plus, so the plus is removed here; without the next test,
  // "+-5" would then pass as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Empty text and overflow set the error; trailing characters, as in "12 ", leave ptr short of
  // the end.
  if (error != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

struct DecimalField {
  size_t segment;
  const char* name;
  int64_t Scenario::*field;
  std::optional<int64_t> max;  // the field must lie in 0..max when set
};

// Entries with {} have no bound, so the year and the weather may be any int64_t, negative ones
// included.
constexpr DecimalField kDecimalFields[] = {
    {2, "minute", &Scenario::StartMinute, 59}, {3, "hour", &Scenario::StartHour, 23},
    {4, "day", &Scenario::StartDay, 29},       {5, "month", &Scenario::StartMonth, 11},
    {6, "year", &Scenario::StartYear, {}},     {9, "weather", &Scenario::StartWeather, {}},
};

// The rank of a scenario file in the catalogue of a host directory: its file prefix's place
// in the prefix table, or after all of them.
size_t PrefixRank(std::string_view name) {
  for (size_t i = 0; i < kFilePrefixes.size(); ++i) {
    std::string_view prefix = kFilePrefixes[i];
    // The whole name has to be prefix plus ".SCN"; a longer name that merely starts with a prefix
    // ranks after the table.
    if (name.starts_with(prefix) && name.substr(prefix.size()) == ".SCN") return i;
  }
  return kFilePrefixes.size();
}

}  // namespace

Result<Scenario> ParseScn(std::span<const uint8_t> data) {
  auto segments = SplitSegments(data);
  // Has to come before the fixed indices below, which reach up to segment 10.
  if (segments.size() != kSegments) {
    return Errorf("expected 11 segments, got {}", segments.size());
  }
  Scenario scenario;
  scenario.Name = Text(segments[0]);
  std::string prefix = Text(segments[1]);
  if (!prefix.starts_with("D:")) return Errorf("unexpected scenario file prefix: \"{}\"", prefix);
  scenario.FilePrefix = prefix.substr(2);

  for (const auto& field : kDecimalFields) {
    std::string text = Text(segments[field.segment]);
    auto value = ParseDecimal(text);
    if (!value) return Errorf("cannot parse scenario start {}: \"{}\"", field.name, text);
    if (field.max && (*value < 0 || *value > *field.max)) {
      return Errorf("scenario start {} {} out of range 0-{}", field.name, *value, *field.max);
    }
    scenario.*field.field = *value;
  }

  auto binary = segments[10];
  if (binary.size() != kBinarySize) {
    return Errorf("expected length of binary data segment 8, got {}", binary.size());
  }
  // Two little-endian 16-bit numbers: bytes 0x10, 0x27 give 16 + 39 x 256 = 10000.
  scenario.StartSupplyLevels = {binary[0] | binary[1] << 8, binary[2] | binary[3] << 8};
  scenario.MinX = binary[4];
  scenario.MaxX = binary[5];
  scenario.MinY = binary[6];
  scenario.MaxY = binary[7];
  return scenario;
}

Result<Scenario> ReadScenario(const atr::FileSystem& fsys, std::string_view filename) {
  auto data = fsys.ReadFile(filename);
  if (!data) return Errorf("cannot read scenario file {} ({})", filename, data.error());
  auto scenario = ParseScn(*data);
  if (!scenario) return Errorf("cannot parse scenario file {} ({})", filename, scenario.error());
  return scenario;
}

Result<std::vector<Scenario>> ReadScenarios(const atr::FileSystem& fsys) {
  if (auto opened = fsys.OpenRoot(); !opened) {
    return Errorf("cannot list contents of the disk image ({})", opened.error());
  }
  auto names = fsys.List();
  if (!names) return Errorf("cannot read contents of the disk image ({})", names.error());
  std::vector<std::string> files;
  std::ranges::copy_if(*names, std::back_inserter(files), IsScenarioFileName);
  // A listing in directory order is kept as it is. Otherwise the files are sorted by prefix rank,
  // and by name where ranks are equal, so the result does not depend on the host's listing order.
  if (!fsys.ListsInDirectoryOrder()) {
    std::ranges::sort(files, {}, [](const std::string& name) {
      return std::pair(PrefixRank(name), std::string_view(name));
    });
  }

  std::vector<Scenario> scenarios;
  for (const auto& name : files) {
    // One unreadable or malformed scenario file fails the whole list rather than being left out.
    auto scenario = TRY(ReadScenario(fsys, name));
    scenarios.push_back(std::move(scenario));
  }
  if (scenarios.empty()) return Errorf("no scenarios found in the disk image");
  return scenarios;
}

}  // namespace halvorn::data
