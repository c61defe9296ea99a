#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

namespace halvorn::mkdisk {

// A source file of the open disk, split into lines. `name` is the path shown in messages.
struct SourceFile {
  std::string name{};
  std::vector<std::string> lines{};

  // "NAME:LINE: message" for line `line` (counted from 1).
  template <typename... Args>
  std::unexpected<Error> Fail(int line, fmt::format_string<Args...> format, Args&&... args) const {
    return Errorf("{}:{}: {}", name, line, fmt::format(format, std::forward<Args>(args)...));
  }
  // The same for something missing from the file: reported at its last line.
  template <typename... Args>
  std::unexpected<Error> FailAtEnd(fmt::format_string<Args...> format, Args&&... args) const {
    return Fail(std::max<int>(1, static_cast<int>(lines.size())), format,
                std::forward<Args>(args)...);
  }
};

// Reads a source file; a missing or unreadable file fails with "cannot read PATH (reason)".
Result<SourceFile> ReadSourceFile(const std::filesystem::path& path);

// One value of a record line: a plain word, a double-quoted text, or name=value (the name
// before the first "=" when it is an identifier; `text` is then the part after it).
struct Value {
  std::string name{};
  std::string text{};
  bool quoted = false;

  // The value as written, without quotes.
  std::string Raw() const { return name.empty() ? text : name + "=" + text; }
};

// One record line: a keyword and its values. Every error it reports names its file and line.
struct Record {
  std::string file{};
  int line = 0;
  std::string keyword{};
  std::vector<Value> values{};

  template <typename... Args>
  std::unexpected<Error> Fail(fmt::format_string<Args...> format, Args&&... args) const {
    return Errorf("{}:{}: {}", file, line, fmt::format(format, std::forward<Args>(args)...));
  }

  // The values without a name, in order.
  std::vector<const Value*> Positional() const;
  // The value named `name`, or nullptr.
  const Value* Find(std::string_view name) const;

  // Checks the shape of the record: exactly `positional` values without a name (any number
  // when negative), and only the given names.
  Result<void> Expect(int positional, std::initializer_list<std::string_view> names) const;

  // A number in min..max; `what` names the value in messages.
  Result<int64_t> Number(const Value& value, std::string_view what, int64_t min, int64_t max) const;
  // The number named `name`, which must be given.
  Result<int64_t> Named(std::string_view name, int64_t min, int64_t max) const;
  // The number named `name`, or `fallback` when it is not given.
  Result<int64_t> Named(std::string_view name, int64_t min, int64_t max, int64_t fallback) const;
  // The comma-separated list of `count` numbers named `name`, which must be given.
  Result<std::vector<int64_t>> NamedList(std::string_view name, size_t count, int64_t min,
                                         int64_t max) const;
  // The values as numbers in min..max: exactly `count` of them, none with a name.
  Result<std::vector<int64_t>> Numbers(size_t count, int64_t min, int64_t max) const;
  // A text for the disk: 1 to maxLength characters the game font can show (codes 32-90, no
  // lower case).
  Result<std::string> Text(const Value& value, std::string_view what, size_t maxLength) const;
  // The text named `name`, which must be given.
  Result<std::string> NamedText(std::string_view name, size_t maxLength) const;
};

// Parses one line. Blanks separate values, "#" outside quotes starts a comment, a double
// quote opens a text that runs to the next double quote. A blank or comment line gives a
// record with an empty keyword.
Result<Record> ParseRecord(const std::string& file, int line, std::string_view text);

// The records of every line of a file that holds one.
Result<std::vector<Record>> ParseRecords(const SourceFile& file);

// Reads a source file and parses its records.
Result<std::vector<Record>> ReadRecords(const std::filesystem::path& path);

// A number as the sources write it: decimal with an optional minus sign, "0x" hexadecimal or
// "0b" binary.
Result<int64_t> ParseNumber(std::string_view text);

}  // namespace halvorn::mkdisk
