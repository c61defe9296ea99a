// halvorn-disk: looks into a game disk (an ATR image or a directory of its files).

#include <cstdio>
#include <string_view>

#include <fmt/format.h>

#include "atr/open_disk.h"
#include "disk_commands.h"
#include "disk_info.h"
#include "disk_usage.h"

namespace {

// Returns the exit status, so that main can report and leave in one statement.
int Fail(const halvorn::Error& error) {
  fmt::print(stderr, "{}\n", error);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view command = argc > 1 ? argv[1] : "";
  // The number of arguments after the command, or -1 for an unknown or absent one. For cat it is
  // 2, so argc must be 4.
  int operands = (command == "ls" || command == "info")       ? 1
                 : (command == "cat" || command == "extract") ? 2
                                                              : -1;
  // Has to come before the operand check, where a help or version request counts as an unknown
  // command and would exit with 1.
  if (halvorn::AnswerHelpOrVersion(command, "halvorn-disk", halvorn::disk::kUsage)) return 0;
  if (operands < 0 || argc != 2 + operands) {
    fmt::print(stderr, "{}", halvorn::HelpText("halvorn-disk", halvorn::disk::kUsage));
    return 1;
  }
  auto disk = halvorn::atr::OpenDisk(argv[2]);
  if (!disk) return Fail(disk.error());

  // The check above let through just the four known names, so exactly one line runs, and argv[3]
  // exists where it is used.
  halvorn::Result<void> done;
  if (command == "ls") done = halvorn::disk::ListFiles(**disk, stdout);
  if (command == "cat") done = halvorn::disk::PrintFile(**disk, argv[3], stdout);
  if (command == "extract") done = halvorn::disk::ExtractFiles(**disk, argv[3]);
  if (command == "info") done = halvorn::disk::PrintInfo(**disk, stdout);
  return done ? 0 : Fail(done.error());
}
