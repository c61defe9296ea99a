/*
 * Turns the text source of a scenario into two byte outputs, one for the variants and one for the
 * scenario itself. EncodeScenario goes over the records once: variant lines are parsed and written
 * straight away, in source order, while records with other keywords are only remembered by
 * pointer. Once each required keyword is known to be there, the values are checked and appended in
 * the fixed order of the output, whatever their order in the source. The first error ends the work
 * and is returned instead of the files.
 */
#include <map>
#include <string>

#include "data/variants.h"
#include "mkdisk/encoders.h"

namespace halvorn::mkdisk {
namespace {

// Ends each text segment of the scenario bytes. Record::Text lets through only codes 32 to 90, so
// a scenario name cannot contain this byte and end its segment early.
constexpr uint8_t kEndOfLine = 155;
constexpr size_t kMaxTextLength = 255;
// Units and cities name the variants by the bits of one byte.
constexpr size_t kMaxVariants = 8;
constexpr int64_t kMapSize = 64;

struct Start {
  int64_t year, month, day, hour, minute;
};

// "YYYY-MM-DD HH:MM", month and day counted from 1.
Result<Start> ParseStart(const Record& record) {
  TRY(record.Expect(2, {}));
  const std::string& date = record.Positional()[0]->text;
  const std::string& time = record.Positional()[1]->text;
  auto fail = [&] {
    return record.Fail("start takes a date and a time as YYYY-MM-DD HH:MM, found \"{} {}\"", date,
                       time);
  };
  std::vector<int64_t> parts;
  // Splits each text at its separator and collects the numbers of both in one list: "1943-07-05"
  // and "04:30" give 1943, 7, 5, 4, 30.
  for (auto [text, separator] : {std::pair{date, '-'}, std::pair{time, ':'}}) {
    size_t from = 0;
    for (;;) {
      const size_t end = text.find(separator, from);
      // For the last piece end is npos, and substr cuts the oversized length to what is left of
      // the text.
      auto number = ParseNumber(std::string_view(text).substr(from, end - from));
      if (!number) return fail();
      parts.push_back(*number);
      if (end == std::string::npos) break;
      from = end + 1;
    }
  }
  if (parts.size() != 5) return fail();
  const Start start{parts[0], parts[1], parts[2], parts[3], parts[4]};
  struct Limit {
    const char* what;
    int64_t value, min, max;
  };
  // The day limit is the same for every month: day 31 is always rejected, and day 30 is accepted
  // even in month 2.
  for (const auto& limit : {Limit{"year", start.year, 0, 9999}, Limit{"month", start.month, 1, 12},
                            Limit{"day", start.day, 1, 30}, Limit{"hour", start.hour, 0, 23},
                            Limit{"minute", start.minute, 0, 59}}) {
    if (limit.value < limit.min || limit.value > limit.max) {
      return record.Fail("start {} {} out of range {}..{}", limit.what, limit.value, limit.min,
                         limit.max);
    }
  }
  return start;
}

Result<data::Variant> ParseVariant(const Record& record) {
  TRY(record.Expect(1, {"days", "critical", "data3", "cities"}));
  auto name = TRY(record.Text(*record.Positional()[0], "variant name", kMaxTextLength));
  // The engine's reader ends the variant list at a variant named X.
  if (name == "X") return record.Fail("a variant may not be named X (it ends the variant list)");
  auto days = TRY(record.Named("days", 0, 255));
  auto critical = TRY(record.NamedList("critical", 2, 0, 255));
  auto data3 = TRY(record.Named("data3", 0, 255));
  auto cities = TRY(record.NamedList("cities", 2, 0, 2550));
  for (int64_t held : cities) {
    if (held % 10 != 0) return record.Fail("cities {} is not a multiple of 10", held);
  }
  return data::Variant{.Name = name,
                       .LengthInDays = days,
                       .CriticalLocations = {critical[0], critical[1]},
                       .Data3 = data3,
                       .CitiesHeld = {cities[0], cities[1]}};
}

void AppendSegment(Bytes& scn, std::string_view text) {
  scn.insert(scn.end(), text.begin(), text.end());
  scn.push_back(kEndOfLine);
}

}  // namespace

Result<ScenarioFiles> EncodeScenario(const std::filesystem::path& path, std::string_view prefix) {
  auto file = TRY(ReadSourceFile(path));
  auto records = TRY(ParseRecords(file));

  // The keys double as the list of accepted keywords besides variant, and nullptr means not given
  // yet. The pointers lead into records, so that vector must not change while the map is in use.
  std::map<std::string, const Record*, std::less<>> singles = {{"name", nullptr},
                                                               {"start", nullptr},
                                                               {"weather", nullptr},
                                                               {"supply", nullptr},
                                                               {"area", nullptr}};
  ScenarioFiles files;
  size_t variants = 0;
  for (const auto& record : records) {
    if (record.keyword == "variant") {
      if (variants == kMaxVariants) return record.Fail("more than {} variants", kMaxVariants);
      auto variant = TRY(ParseVariant(record));
      variant.Write(files.var);
      ++variants;
      continue;
    }
    auto single = singles.find(record.keyword);
    if (single == singles.end()) return record.Fail("unknown keyword {}", record.keyword);
    if (single->second) {
      return record.Fail("{} given twice (first at line {})", record.keyword, single->second->line);
    }
    single->second = &record;
  }
  // The map is sorted, so with several keywords missing the alphabetically first is reported: area
  // before start.
  for (const auto& [keyword, record] : singles) {
    if (!record) return file.FailAtEnd("missing {}", keyword);
  }
  if (variants == 0) return file.FailAtEnd("missing variant: a scenario needs at least one");

  const Record& nameRecord = *singles["name"];
  TRY(nameRecord.Expect(1, {}));
  auto name = TRY(nameRecord.Text(*nameRecord.Positional()[0], "name", kMaxTextLength));
  auto start = TRY(ParseStart(*singles["start"]));
  auto weather = TRY(singles["weather"]->Numbers(1, 0, 255));
  auto supply = TRY(singles["supply"]->Numbers(2, 0, 65535));
  const Record& areaRecord = *singles["area"];
  auto area = TRY(areaRecord.Numbers(4, 0, kMapSize - 1));
  for (const char* axis : {"X", "Y"}) {
    // The four numbers are min X, max X, min Y, max Y, so the X pair starts at 0 and the Y pair at
    // 2. Equal bounds pass.
    const size_t min = axis[0] == 'X' ? 0 : 2;
    if (area[min] > area[min + 1]) {
      return areaRecord.Fail("area Min{} {} is greater than Max{} {}", axis, area[min], axis,
                             area[min + 1]);
    }
  }

  // The clock counts days and months from 0.
  AppendSegment(files.scn, name);
  AppendSegment(files.scn, fmt::format("D:{}", prefix));
  // These go out as decimal text, each in its own segment. A start of 1943-07-05 04:30 gives 30,
  // 4, 4, 6, 1943, 0, 0 and then the weather.
  for (int64_t number : {start.minute, start.hour, start.day - 1, start.month - 1, start.year,
                         int64_t{0}, int64_t{0}, weather[0]}) {
    AppendSegment(files.scn, std::to_string(number));
  }
  // From here on the values are raw bytes without an end mark. Each level takes two, low byte
  // first: 300 becomes 44, 1.
  for (int64_t level : supply) {
    files.scn.push_back(static_cast<uint8_t>(level & 0xFF));
    files.scn.push_back(static_cast<uint8_t>(level >> 8));
  }
  for (int64_t bound : area) files.scn.push_back(static_cast<uint8_t>(bound));
  return files;
}

}  // namespace halvorn::mkdisk
