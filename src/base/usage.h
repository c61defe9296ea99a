#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halvorn {

// One line of a program's usage: an option or a command as it is written, and what it does.
struct UsageEntry {
  std::string_view form;  // "-seed N", "ls DISK"
  std::string_view text;  // one sentence, without a full stop
};

// The entries every program has.
inline constexpr UsageEntry kVersionEntry = {
    "-version", "print the version and the commit the program was built from"};
inline constexpr UsageEntry kHelpEntry = {"-h, -help", "print this help"};

// A program's usage: what -help prints and what its manual page lists, from the one table.
struct Usage {
  std::string_view synopsis;  // what follows the program's name: "[options] DISK"
  std::string_view purpose;   // what the program does, one sentence
  std::string_view heading;   // what the entries are: "Options" or "Commands"
  std::span<const UsageEntry> entries;
  std::string_view note = {};  // a closing remark, or none
};

// The help text of the program invoked as PROGRAM: the synopsis, the purpose, the entries with
// their texts in a column, each text whole on one line (so that it can be searched for), the
// note.
std::string HelpText(std::string_view program, const Usage& usage);

// For a program whose first argument is a command: when ARGUMENT asks for the help (-h, -help,
// --help) or the version (-version, --version), prints it on standard output and says so.
bool AnswerHelpOrVersion(std::string_view argument, std::string_view program, const Usage& usage);

}  // namespace halvorn
