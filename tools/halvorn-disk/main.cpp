// halvorn-disk: looks into a game disk (an ATR image or a directory of its files).

#include <cstdio>
#include <string_view>

#include <fmt/format.h>

#include "atr/open_disk.h"
#include "disk_commands.h"
#include "disk_info.h"

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  halvorn-disk ls DISK            list the disk's files\n"
    "  halvorn-disk cat DISK NAME      write a file's bytes to standard output\n"
    "  halvorn-disk extract DISK DIR   write every file of the disk into DIR\n"
    "  halvorn-disk info DISK          load the disk as the game does and report its scenarios\n"
    "DISK is an ATR image or a directory holding the disk's files.\n";

int Fail(const halvorn::Error& error) {
  fmt::print(stderr, "{}\n", error);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view command = argc > 1 ? argv[1] : "";
  int operands = (command == "ls" || command == "info")       ? 1
                 : (command == "cat" || command == "extract") ? 2
                                                              : -1;
  if (command == "-h" || command == "-help" || command == "--help") {
    fmt::print("{}", kUsage);
    return 0;
  }
  if (operands < 0 || argc != 2 + operands) {
    fmt::print(stderr, "{}", kUsage);
    return 1;
  }
  auto disk = halvorn::atr::OpenDisk(argv[2]);
  if (!disk) return Fail(disk.error());

  halvorn::Result<void> done;
  if (command == "ls") done = halvorn::disk::ListFiles(**disk, stdout);
  if (command == "cat") done = halvorn::disk::PrintFile(**disk, argv[3], stdout);
  if (command == "extract") done = halvorn::disk::ExtractFiles(**disk, argv[3]);
  if (command == "info") done = halvorn::disk::PrintInfo(**disk, stdout);
  return done ? 0 : Fail(done.error());
}
