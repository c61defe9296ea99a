#include "base/usage.h"

#include <fmt/format.h>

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

}  // namespace halvorn
