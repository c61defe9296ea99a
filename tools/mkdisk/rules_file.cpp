#include <array>
#include <map>
#include <string_view>
#include <type_traits>

#include "mkdisk/encoders.h"

namespace halvorn::mkdisk {
namespace {

using data::Data;

// Where the parts of a .DTA file lie.
constexpr size_t kTablesOffset = 384;
constexpr size_t kMaxUpdates = 21;
constexpr size_t kStringOffsets = 512;
constexpr size_t kFirstSegment = 32;  // counted from byte 512
constexpr size_t kMaxWordLength = 255;
// The status report shows the two side names in columns 10 cells wide: a name of at most 9
// characters keeps a blank between them.
constexpr size_t kMaxSideNameLength = 9;

// A rules field of rules.txt: `lines` lines of `count` values in min..max, multiples of step.
struct Field {
  std::string_view name;
  size_t lines;
  size_t count;
  int64_t min;
  int64_t max;
  int64_t step;
  void (*set)(Data& data, size_t line, size_t i, int64_t value);
};

template <auto Member>
void SetList(Data& data, size_t, size_t i, int64_t value) {
  auto& entry = (data.*Member)[i];
  entry = static_cast<std::remove_reference_t<decltype(entry)>>(value);
}

template <auto Member>
void SetTable(Data& data, size_t line, size_t i, int64_t value) {
  (data.*Member)[line][i] = value;
}

template <auto Member>
void SetSingle(Data& data, size_t, size_t, int64_t value) {
  data.*Member = value;
}

template <auto Member>
constexpr Field List(std::string_view name, size_t count, int64_t min = 0, int64_t max = 255,
                     int64_t step = 1) {
  return {name, 1, count, min, max, step, &SetList<Member>};
}

template <auto Member>
constexpr Field Table(std::string_view name, size_t lines, size_t count) {
  return {name, lines, count, 0, 255, 1, &SetTable<Member>};
}

template <auto Member>
constexpr Field Single(std::string_view name) {
  return {name, 1, 1, 0, 255, 1, &SetSingle<Member>};
}

constexpr Field kFields[] = {
    List<&Data::Data0Low>("Data0Low", 16, -8, 7),
    List<&Data::Data0High>("Data0High", 16, -8, 7),
    List<&Data::Data16Low>("Data16Low", 16, 0, 15),
    List<&Data::Data16High>("Data16High", 16, 0, 15),
    List<&Data::Data32>("Data32", 16),
    List<&Data::UnitScores>("UnitScores", 16),
    List<&Data::RecoveryRate>("RecoveryRate", 16),
    List<&Data::UnitMask>("UnitMask", 16),
    List<&Data::Data200Low>("Data200Low", 16, 0, 7),
    List<&Data::UnitResupplyPerType>("UnitResupplyPerType", 16, 0, 120, 8),
    List<&Data::MenCountLimit>("MenCountLimit", 16),
    List<&Data::TankCountLimit>("TankCountLimit", 16),
    List<&Data::TerrainMenAttack>("TerrainMenAttack", 8),
    List<&Data::TerrainTankAttack>("TerrainTankAttack", 8),
    List<&Data::TerrainMenDefence>("TerrainMenDefence", 8),
    List<&Data::TerrainTankDefence>("TerrainTankDefence", 8),
    List<&Data::FormationMenAttack>("FormationMenAttack", 8),
    List<&Data::FormationTankAttack>("FormationTankAttack", 8),
    List<&Data::FormationMenDefence>("FormationMenDefence", 8),
    List<&Data::FormationTankDefence>("FormationTankDefence", 8),
    List<&Data::Data192>("Data192", 8),
    Single<&Data::MinSupplyType>("MinSupplyType"),
    Single<&Data::HexSizeInMiles>("HexSizeInMiles"),
    Single<&Data::Data162>("Data162"),
    Single<&Data::Data163>("Data163"),
    Single<&Data::MaxResupplyAmount>("MaxResupplyAmount"),
    Single<&Data::MaxSupplyTransportCost>("MaxSupplyTransportCost"),
    Single<&Data::AvgDailySupplyUse>("AvgDailySupplyUse"),
    Single<&Data::Data167>("Data167"),
    Single<&Data::MinutesPerTick>("MinutesPerTick"),
    Single<&Data::UnitUpdatesPerTimeIncrement>("UnitUpdatesPerTimeIncrement"),
    Single<&Data::MenMultiplier>("MenMultiplier"),
    Single<&Data::TanksMultiplier>("TanksMultiplier"),
    Single<&Data::Data173>("Data173"),
    Single<&Data::Data174>("Data174"),
    Single<&Data::Data175>("Data175"),
    Table<&Data::Data176>("Data176", 4, 4),
    Table<&Data::FormationChangeSpeed>("FormationChangeSpeed", 2, 8),
    Table<&Data::MoveSpeedPerTerrainTypeAndUnit>("MoveSpeedPerTerrainTypeAndUnit", 8, 16),
    List<&Data::ResupplyRate>("ResupplyRate", 2),
    List<&Data::MenReplacementRate>("MenReplacementRate", 2),
    List<&Data::TankReplacementRate>("TankReplacementRate", 2),
    List<&Data::SideColor>("SideColor", 2, 0, 15),
    List<&Data::Data252>("Data252", 2),
    List<&Data::PossibleWeather>("PossibleWeather", 16),
    List<&Data::DaytimePalette>("DaytimePalette", 8),
    List<&Data::NightPalette>("NightPalette", 8),
};

// The word lists in the order of the file's string segments.
constexpr std::array<std::string_view, 14> kWordLists = {
    "UnitTypes", "Strings1",   "Formations", "Experience", "Strings4", "Equipments", "UnitNames0",
    "Strings7",  "UnitNames1", "Strings9",   "Months",     "Sides",    "Weather",    "Colors",
};

Data::Words& WordList(Data& d, size_t k) {
  std::array<Data::Words*, kWordLists.size()> lists = {
      &d.UnitTypes,  &d.Strings1,     &d.Formations, &d.Experience,   &d.Strings4,
      &d.Equipments, &d.UnitNames[0], &d.Strings7,   &d.UnitNames[1], &d.Strings9,
      &d.Months,     &d.Sides,        &d.Weather,    &d.Colors,
  };
  return *lists[k];
}

Result<void> SetField(const Field& field, const Record& record, size_t line, Data& data) {
  auto values = record.Numbers(field.count, field.min, field.max);
  if (!values) return std::unexpected(values.error());
  for (size_t i = 0; i < field.count; ++i) {
    if ((*values)[i] % field.step != 0) {
      return record.Fail("{} value {} is {}, not a multiple of {}", field.name, i + 1, (*values)[i],
                         field.step);
    }
    field.set(data, line, i, (*values)[i]);
  }
  return {};
}

Result<data::DataUpdate> ParseUpdate(const Record& record) {
  if (auto shape = record.Expect(0, {"day", "offset", "value"}); !shape) {
    return std::unexpected(shape.error());
  }
  // The daily event counts the days played from 1, so a patch for day 0 would never apply.
  auto day = record.Named("day", 1, 255);
  if (!day) return std::unexpected(day.error());
  auto offset = record.Named("offset", 0, 255);
  if (!offset) return std::unexpected(offset.error());
  auto value = record.Named("value", 0, 255);
  if (!value) return std::unexpected(value.error());
  return data::DataUpdate{.Day = *day, .Offset = *offset, .Value = static_cast<uint8_t>(*value)};
}

Result<Data::Words> ParseWords(const Record& record, size_t maxLength) {
  if (auto shape = record.Expect(-1, {}); !shape) return std::unexpected(shape.error());
  Data::Words words;
  for (const Value* value : record.Positional()) {
    auto word =
        record.Text(*value, fmt::format("{} word {}", record.keyword, words.size() + 1), maxLength);
    if (!word) return std::unexpected(word.error());
    words.push_back(std::move(*word));
  }
  return words;
}

// Appends the words of a string segment: each word's last byte carries bit 7.
void AppendWords(const Data::Words& words, Bytes& out) {
  for (const auto& word : words) {
    out.insert(out.end(), word.begin(), word.end());
    out.back() |= 0x80;
  }
}

// Bytes 0 ... 511 of the .DTA file.
Bytes EncodeTables(const Data& d, size_t updates) {
  Bytes dta;
  d.WriteFirst255Bytes(dta);
  for (const auto& row : d.MoveSpeedPerTerrainTypeAndUnit) {
    for (int64_t speed : row) dta.push_back(static_cast<uint8_t>(speed));
  }
  dta.resize(kTablesOffset, 0);
  dta.insert(dta.end(), d.PossibleWeather.begin(), d.PossibleWeather.end());
  dta.insert(dta.end(), d.DaytimePalette.begin(), d.DaytimePalette.end());
  dta.insert(dta.end(), d.NightPalette.begin(), d.NightPalette.end());
  for (int64_t limit : d.MenCountLimit) dta.push_back(static_cast<uint8_t>(limit));
  for (int64_t limit : d.TankCountLimit) dta.push_back(static_cast<uint8_t>(limit));
  for (size_t k = 0; k < updates; ++k) {
    const auto& update = d.DataUpdates[k];
    dta.push_back(static_cast<uint8_t>(update.Day));
    dta.push_back(static_cast<uint8_t>(update.Offset));
    dta.push_back(update.Value);
  }
  dta.resize(kStringOffsets, 0);
  return dta;
}

}  // namespace

Result<RulesFile> EncodeRules(const std::filesystem::path& path) {
  auto file = ReadSourceFile(path);
  if (!file) return std::unexpected(file.error());
  auto records = ParseRecords(*file);
  if (!records) return std::unexpected(records.error());

  RulesFile result;
  Data& d = result.rules;
  std::map<std::string_view, std::vector<int>> lines;  // the lines of each field given
  size_t updates = 0;
  for (const auto& record : *records) {
    if (record.keyword == "update") {
      if (updates == kMaxUpdates) return record.Fail("more than {} updates", kMaxUpdates);
      auto update = ParseUpdate(record);
      if (!update) return std::unexpected(update.error());
      d.DataUpdates[updates++] = *update;
      continue;
    }
    if (auto list = std::ranges::find(kWordLists, record.keyword); list != kWordLists.end()) {
      auto& seen = lines[*list];
      if (!seen.empty()) {
        return record.Fail("{} given twice (first at line {})", record.keyword, seen[0]);
      }
      seen.push_back(record.line);
      auto words =
          ParseWords(record, record.keyword == "Sides" ? kMaxSideNameLength : kMaxWordLength);
      if (!words) return std::unexpected(words.error());
      WordList(d, static_cast<size_t>(list - kWordLists.begin())) = std::move(*words);
      continue;
    }
    auto field = std::ranges::find(kFields, record.keyword, &Field::name);
    if (field == std::end(kFields)) return record.Fail("unknown keyword {}", record.keyword);
    auto& seen = lines[field->name];
    if (seen.size() == field->lines) {
      return field->lines == 1
                 ? record.Fail("{} given twice (first at line {})", record.keyword, seen[0])
                 : record.Fail("{} has {} lines; this is one too many", record.keyword,
                               field->lines);
    }
    if (auto set = SetField(*field, record, seen.size(), d); !set) {
      return std::unexpected(set.error());
    }
    seen.push_back(record.line);
  }

  for (const auto& field : kFields) {
    const size_t given = lines[field.name].size();
    if (given == 0) return file->FailAtEnd("missing {}", field.name);
    if (given != field.lines) {
      return file->Fail(lines[field.name].back(), "{} has {} lines, expected {}", field.name, given,
                        field.lines);
    }
  }
  for (auto list : kWordLists) {
    if (lines[list].empty()) return file->FailAtEnd("missing {}", list);
  }
  // Rules bytes 190 and 191 are not read, so the last row of Data176 keeps 0 in cells 2 and 3.
  if (d.Data176[3][2] != 0 || d.Data176[3][3] != 0) {
    return file->Fail(lines["Data176"][3],
                      "Data176 values 3 and 4 of the last line are not stored and must be 0");
  }

  result.dta = EncodeTables(d, updates);
  Bytes strings;
  std::vector<size_t> offsets = {kFirstSegment};
  for (size_t k = 0; k < kWordLists.size(); ++k) {
    AppendWords(WordList(d, k), strings);
    offsets.push_back(kFirstSegment + strings.size());
  }
  offsets.push_back(offsets.back());  // offset 15 is not used
  if (offsets.back() > 0xFFFF) {
    return file->FailAtEnd("the word lists take {} bytes, more than the file's offsets can reach",
                           strings.size());
  }
  for (size_t offset : offsets) {
    result.dta.push_back(static_cast<uint8_t>(offset & 0xFF));
    result.dta.push_back(static_cast<uint8_t>(offset >> 8));
  }
  result.dta.insert(result.dta.end(), strings.begin(), strings.end());
  // The record as the engine decodes it, flags included.
  auto parsed = data::ParseData(result.dta);
  if (!parsed) return file->FailAtEnd("the encoded rules do not read back ({})", parsed.error());
  result.rules = std::move(*parsed);
  return result;
}

}  // namespace halvorn::mkdisk
