#include <algorithm>
#include <map>
#include <ranges>
#include <string_view>

#include "data/rules_layout.h"
#include "mkdisk/encoders.h"

namespace halvorn::mkdisk {
namespace {

using data::Data;

using data::RulesField;

constexpr size_t kMaxWordLength = 255;
// The status report shows the two side names in columns 10 cells wide: a name of at most 9
// characters keeps a blank between them.
constexpr size_t kMaxSideNameLength = 9;

// The rules fields that rules.txt gives: those written into the file, in the file's order.
auto GivenFields() {
  return data::RulesFields() | std::views::filter(&RulesField::Written);
}

Result<void> SetField(const RulesField& field, const Record& record, size_t line, Data& data) {
  auto values = TRY(record.Numbers(field.count, field.Min(), field.Max()));
  for (size_t i = 0; i < field.count; ++i) {
    if (values[i] % field.Step() != 0) {
      return record.Fail("{} value {} is {}, not a multiple of {}", field.name, i + 1, values[i],
                         field.Step());
    }
    field.set(data, line, i, values[i]);
  }
  return {};
}

Result<data::DataUpdate> ParseUpdate(const Record& record) {
  TRY(record.Expect(0, {"day", "offset", "value"}));
  // The daily event counts the days played from 1, so a patch for day 0 would never apply.
  auto day = TRY(record.Named("day", 1, 255));
  auto offset = TRY(record.Named("offset", 0, 255));
  auto value = TRY(record.Named("value", 0, 255));
  return data::DataUpdate{.Day = day, .Offset = offset, .Value = static_cast<uint8_t>(value)};
}

Result<Data::Words> ParseWords(const Record& record, size_t maxLength) {
  TRY(record.Expect(-1, {}));
  Data::Words words;
  for (const Value* value : record.Positional()) {
    auto word = TRY(record.Text(*value, fmt::format("{} word {}", record.keyword, words.size() + 1),
                                maxLength));
    words.push_back(std::move(word));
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
  Bytes dta(data::kRulesUpdatesOffset);
  data::EncodeRulesBytes(d, dta);
  for (size_t k = 0; k < updates; ++k) {
    const auto& update = d.DataUpdates[k];
    dta.push_back(static_cast<uint8_t>(update.Day));
    dta.push_back(static_cast<uint8_t>(update.Offset));
    dta.push_back(update.Value);
  }
  dta.resize(data::kRulesStringOffsets, 0);
  return dta;
}

}  // namespace

Result<RulesFile> EncodeRules(const std::filesystem::path& path) {
  auto file = TRY(ReadSourceFile(path));
  auto records = TRY(ParseRecords(file));

  RulesFile result;
  Data& d = result.rules;
  std::map<std::string_view, std::vector<int>> lines;  // the lines of each field given
  size_t updates = 0;
  for (const auto& record : records) {
    if (record.keyword == "update") {
      if (updates == d.DataUpdates.size()) {
        return record.Fail("more than {} updates", d.DataUpdates.size());
      }
      auto update = TRY(ParseUpdate(record));
      d.DataUpdates[updates++] = update;
      continue;
    }
    const auto wordLists = data::RulesWordLists();
    if (auto list = std::ranges::find(wordLists, record.keyword, &data::RulesWordList::name);
        list != wordLists.end()) {
      auto& seen = lines[list->name];
      if (!seen.empty()) {
        return record.Fail("{} given twice (first at line {})", record.keyword, seen[0]);
      }
      seen.push_back(record.line);
      auto words =
          TRY(ParseWords(record, record.keyword == "Sides" ? kMaxSideNameLength : kMaxWordLength));
      list->words(d) = std::move(words);
      continue;
    }
    auto fields = GivenFields();
    auto field = std::ranges::find(fields, record.keyword, &RulesField::name);
    if (field == fields.end()) return record.Fail("unknown keyword {}", record.keyword);
    auto& seen = lines[field->name];
    if (seen.size() == field->lines) {
      return field->lines == 1
                 ? record.Fail("{} given twice (first at line {})", record.keyword, seen[0])
                 : record.Fail("{} has {} lines; this is one too many", record.keyword,
                               field->lines);
    }
    TRY(SetField(*field, record, seen.size(), d));
    seen.push_back(record.line);
  }

  for (const auto& field : GivenFields()) {
    const size_t given = lines[field.name].size();
    if (given == 0) return file.FailAtEnd("missing {}", field.name);
    if (given != field.lines) {
      return file.Fail(lines[field.name].back(), "{} has {} lines, expected {}", field.name, given,
                       field.lines);
    }
  }
  for (const auto& list : data::RulesWordLists()) {
    if (lines[list.name].empty()) return file.FailAtEnd("missing {}", list.name);
  }
  // The last two cells of Data176 are written but never read (their RulesField's `unread`), so
  // the source keeps them 0.
  if (d.Data176[3][2] != 0 || d.Data176[3][3] != 0) {
    return file.Fail(lines["Data176"][3],
                     "Data176 values 3 and 4 of the last line are not stored and must be 0");
  }

  result.dta = EncodeTables(d, updates);
  Bytes strings;
  std::vector<size_t> offsets = {data::kRulesFirstSegment};
  for (const auto& list : data::RulesWordLists()) {
    AppendWords(list.words(d), strings);
    offsets.push_back(data::kRulesFirstSegment + strings.size());
  }
  offsets.push_back(offsets.back());  // offset 15 is not used
  if (offsets.back() > 0xFFFF) {
    return file.FailAtEnd("the word lists take {} bytes, more than the file's offsets can reach",
                          strings.size());
  }
  for (size_t offset : offsets) {
    result.dta.push_back(static_cast<uint8_t>(offset & 0xFF));
    result.dta.push_back(static_cast<uint8_t>(offset >> 8));
  }
  result.dta.insert(result.dta.end(), strings.begin(), strings.end());
  // The record as the engine decodes it, flags included.
  auto parsed = data::ParseData(result.dta);
  if (!parsed) return file.FailAtEnd("the encoded rules do not read back ({})", parsed.error());
  result.rules = std::move(*parsed);
  return result;
}

}  // namespace halvorn::mkdisk
