#include "base/usage.h"

#include <fmt/format.h>

#include "base/build_version.h"

namespace halvorn {

namespace {

// The column the entries' texts start in.
constexpr size_t kTextColumn = 30;

}  // namespace

std::string HelpText(std::string_view program, const Usage& usage) {
  std::string out =
      fmt::format("Usage: {} {}\n{}\n{}:\n", program, usage.synopsis, usage.purpose, usage.heading);
  for (const UsageEntry& entry : usage.entries) {
    std::string form = fmt::format("  {}", entry.form);
    // A form too long for its column puts the text on the next line.
    if (form.size() + 2 > kTextColumn) {
      form += '\n' + std::string(kTextColumn, ' ');
    } else {
      form.resize(kTextColumn, ' ');
    }
    out += fmt::format("{}{}\n", form, entry.text);
  }
  if (!usage.note.empty()) out += fmt::format("{}\n", usage.note);
  return out;
}

bool AnswerHelpOrVersion(std::string_view argument, std::string_view program, const Usage& usage) {
  if (argument == "-h" || argument == "-help" || argument == "--help") {
    fmt::print("{}", HelpText(program, usage));
    return true;
  }
  if (argument == "-version" || argument == "--version") {
    fmt::print("{}\n", VersionLine(program));
    return true;
  }
  return false;
}

}  // namespace halvorn
