/*
 * Reads the line-based source format shared by the encoders: a keyword, then plain or quoted
 * values, some with a name in front, and '#' starting a comment. A file is split into lines, each
 * line is parsed into a record, and lines without a keyword are dropped. Encoders then fetch
 * values through the record's checking methods, whose failures are reported through the record.
 * Syntax is settled during parsing, while the allowed names, counts and ranges are checked when an
 * encoder asks for them.
 */
#include "mkdisk/records.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace halvorn::mkdisk {
namespace {

bool IsBlank(char c) {
  // Lines are split at '\n' alone, so the carriage return of a CRLF file is left at the end of the
  // line and has to count as blank.
  return c == ' ' || c == '\t' || c == '\r';
}

bool IsIdentifierChar(char c, bool first) {
  // A digit cannot come first, so 12=5 is read as a plain value and not as a name with a value.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (!first && c >= '0' && c <= '9');
}

// The length of the identifier at the start of `text`, 0 when there is none.
size_t IdentifierLength(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && IsIdentifierChar(text[n], n == 0)) ++n;
  return n;
}

// A value that is not a text: everything up to a blank or a comment.
Result<std::string> PlainValue(const Record& record, std::string_view text, size_t& i) {
  const size_t start = i;
  // A '#' ends the value even without a blank before it: 12#x gives 12.
  for (; i < text.size() && !IsBlank(text[i]) && text[i] != '#'; ++i) {
    // Unsigned, so that bytes above 127 compare as large and print as two hex digits.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"') return record.Fail("unexpected double quote inside a value");
    if (c < 32 || c > 126) return record.Fail("invalid character 0x{:02X}", c);
  }
  return std::string(text.substr(start, i - start));
}

// A double-quoted text starting at text[i]; i moves past the closing quote.
Result<std::string> QuotedValue(const Record& record, std::string_view text, size_t& i) {
  // There is no escape sequence: the next double quote ends the text. A '#' before it belongs to
  // the text.
  const size_t close = text.find('"', i + 1);
  if (close == std::string_view::npos) return record.Fail("missing closing double quote");
  std::string value(text.substr(i + 1, close - i - 1));
  i = close + 1;
  if (i < text.size() && !IsBlank(text[i]) && text[i] != '#') {
    return record.Fail("expected a blank after the closing double quote");
  }
  return value;
}

}  // namespace

Result<SourceFile> ReadSourceFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code form does not throw; a folder is refused here as well as a missing file.
  if (!std::filesystem::is_regular_file(path, error)) {
    return Errorf("cannot read {} ({})", path.string(), kFileDoesNotExist);
  }
  std::ifstream in(path, std::ios::binary);
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) return Errorf("cannot read {} (read error)", path.string());
  SourceFile file{.name = path.string()};
  size_t start = 0;
  // A final newline adds no extra line, while empty lines in between are kept so that line numbers
  // stay right.
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    file.lines.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return file;
}

// The pointers lead into `values` and hold only as long as the record lives and its values are not
// changed.
std::vector<const Value*> Record::Positional() const {
  std::vector<const Value*> positional;
  for (const auto& value : values) {
    if (value.name.empty()) positional.push_back(&value);
  }
  return positional;
}

const Value* Record::Find(std::string_view name) const {
  for (const auto& value : values) {
    if (value.name == name) return &value;
  }
  return nullptr;
}

// A negative `positional` accepts any count. The names are those allowed, not those required: a
// missing one is noticed when its value is fetched.
Result<void> Record::Expect(int positional, std::initializer_list<std::string_view> names) const {
  for (const auto& value : values) {
    if (!value.name.empty() && std::ranges::find(names, value.name) == names.end()) {
      return Fail("{} has no value named {}", keyword, value.name);
    }
  }
  const auto count = static_cast<int>(Positional().size());
  if (positional >= 0 && count != positional) {
    return Fail("{} takes {} value{}, found {}", keyword, positional, positional == 1 ? "" : "s",
                count);
  }
  return {};
}

// Both bounds are inclusive.
Result<int64_t> Record::Number(const Value& value, std::string_view what, int64_t min,
                               int64_t max) const {
  auto number = ParseNumber(value.text);
  if (!number) return Fail("{}: {}", what, number.error());
  if (*number < min || *number > max) {
    return Fail("{} {} out of range {}..{}", what, *number, min, max);
  }
  return number;
}

Result<int64_t> Record::Named(std::string_view name, int64_t min, int64_t max) const {
  const Value* value = Find(name);
  if (!value) return Fail("{} needs {}=", keyword, name);
  return Number(*value, name, min, max);
}

Result<int64_t> Record::Named(std::string_view name, int64_t min, int64_t max,
                              int64_t fallback) const {
  // The fallback applies only when the name is absent, and is not range-checked. A value that is
  // given but wrong still fails.
  if (!Find(name)) return fallback;
  return Named(name, min, max);
}

Result<std::vector<int64_t>> Record::NamedList(std::string_view name, size_t count, int64_t min,
                                               int64_t max) const {
  const Value* value = Find(name);
  if (!value) return Fail("{} needs {}=", keyword, name);
  std::vector<int64_t> numbers;
  std::string_view rest = value->text;
  for (;;) {
    const size_t comma = rest.find(',');
    // Without a further comma, substr takes all the rest. An empty piece, as in "3,,7" or "3,",
    // fails as an invalid number.
    auto number = TRY(Number(Value{.text = std::string(rest.substr(0, comma))}, name, min, max));
    numbers.push_back(number);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (numbers.size() != count) {
    return Fail("{} takes {} numbers separated by commas, found {}", name, count, numbers.size());
  }
  return numbers;
}

Result<std::vector<int64_t>> Record::Numbers(size_t count, int64_t min, int64_t max) const {
  // This check makes the indexing below valid, and also refuses any named value.
  TRY(Expect(static_cast<int>(count), {}));
  auto positional = Positional();
  std::vector<int64_t> numbers;
  for (size_t i = 0; i < count; ++i) {
    auto number = TRY(Number(*positional[i], fmt::format("{} value {}", keyword, i + 1), min, max));
    numbers.push_back(number);
  }
  return numbers;
}

Result<std::string> Record::Text(const Value& value, std::string_view what,
                                 size_t maxLength) const {
  const std::string& text = value.text;
  if (text.empty()) return Fail("{} is empty", what);
  if (text.size() > maxLength) {
    return Fail("{} \"{}\" is longer than {} characters", what, text, maxLength);
  }
  for (char c : text) {
    // Bytes above 127 fail whether char is signed or not: they are either negative or greater than
    // 90.
    if (c < 32 || c > 90) {
      return Fail(
          "{} \"{}\" holds '{}': texts hold only upper-case letters, digits, blanks and "
          "punctuation (codes 32-90)",
          what, text, c);
    }
  }
  return text;
}

Result<std::string> Record::NamedText(std::string_view name, size_t maxLength) const {
  const Value* value = Find(name);
  if (!value) return Fail("{} needs {}=", keyword, name);
  return Text(*value, name, maxLength);
}

// A blank or comment-only line succeeds with an empty keyword, which ParseRecords uses to skip it.
Result<Record> ParseRecord(const std::string& file, int line, std::string_view text) {
  Record record{.file = file, .line = line};
  size_t i = 0;
  for (;;) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size() || text[i] == '#') break;
    Value value;
    const size_t nameLength = IdentifierLength(text.substr(i));
    // The name counts only if '=' follows at once. In slot=3 the name is slot and the text 3; in
    // "slot =3" slot stands alone and =3 is a second plain value.
    if (nameLength > 0 && i + nameLength < text.size() && text[i + nameLength] == '=') {
      value.name = text.substr(i, nameLength);
      i += nameLength + 1;
    }
    value.quoted = i < text.size() && text[i] == '"';
    auto content = TRY(value.quoted ? QuotedValue(record, text, i) : PlainValue(record, text, i));
    value.text = std::move(content);
    // An explicitly quoted empty text passes here; Text refuses it later where a text is needed.
    if (!value.name.empty() && value.text.empty() && !value.quoted) {
      return record.Fail("missing value after {}=", value.name);
    }
    // The first item on the line becomes the keyword and is not stored among the values.
    if (record.keyword.empty()) {
      if (!value.name.empty() || value.quoted) {
        return record.Fail("expected a keyword, found {}", value.Raw());
      }
      record.keyword = std::move(value.text);
      continue;
    }
    if (!value.name.empty() && record.Find(value.name)) {
      return record.Fail("{}= given twice", value.name);
    }
    record.values.push_back(std::move(value));
  }
  return record;
}

Result<std::vector<Record>> ParseRecords(const SourceFile& file) {
  std::vector<Record> records;
  for (size_t i = 0; i < file.lines.size(); ++i) {
    // Lines are numbered from 1, as error messages show them.
    auto record = TRY(ParseRecord(file.name, static_cast<int>(i + 1), file.lines[i]));
    if (!record.keyword.empty()) records.push_back(std::move(record));
  }
  return records;
}

Result<std::vector<Record>> ReadRecords(const std::filesystem::path& path) {
  auto file = TRY(ReadSourceFile(path));
  return ParseRecords(file);
}

// The sign comes before the base prefix: -0x10 is -16 and 0b101 is 5.
Result<int64_t> ParseNumber(std::string_view text) {
  std::string_view digits = text;
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  } else if (digits.starts_with("0b") || digits.starts_with("0B")) {
    base = 2;
    digits.remove_prefix(2);
  }
  uint64_t magnitude = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, error] = std::from_chars(digits.data(), end, magnitude, base);
  // Catches a bare prefix such as 0x, trailing characters as in 12ab, and a second sign, which
  // from_chars does not accept for an unsigned type.
  if (digits.empty() || ptr != end || error == std::errc::invalid_argument) {
    return Errorf("invalid number \"{}\"", text);
  }
  // The limit of 2^62 keeps both the cast to int64_t and the negation within range.
  if (error == std::errc::result_out_of_range || magnitude > uint64_t{1} << 62) {
    return Errorf("number {} is too large", text);
  }
  const auto value = static_cast<int64_t>(magnitude);
  return negative ? -value : value;
}

}  // namespace halvorn::mkdisk
