// manpage: writes the manual page of one of the programs from its template and the usage table
// that the program's -help prints, so that the two never disagree. Run by the build.
//
// Usage: manpage PROGRAM TEMPLATE OUTPUT DATE OPENDISKS

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/command_line.h"
#include "base/build_version.h"
#include "base/host_file.h"
#include "disk_usage.h"
#include "man_page.h"
#include "mkdisk/usage.h"
#include "sim_command_line.h"
#include "ui/help/key_list.h"
#include "ui/pad/pad_mapping.h"

namespace {

using namespace halvorn;

const std::map<std::string_view, const Usage*> kPrograms = {
    {"halvorn", &app::kUsage},
    {"halvorn-sim", &simrun::kUsage},
    {"halvorn-disk", &disk::kUsage},
    {"mkdisk", &mkdisk::kUsage},
};

Result<void> WritePage(std::string_view program, const std::string& templatePath,
                       const std::string& output, std::string_view date,
                       std::string_view openDisks) {
  auto usage = kPrograms.find(program);
  if (usage == kPrograms.end()) return Errorf("no program named {}", program);
  auto pageTemplate = TRY(ReadHostFile(templatePath));
  const std::string page = manpage::ManPage(
      std::string_view(reinterpret_cast<const char*>(pageTemplate.data()), pageTemplate.size()),
      {.program = program,
       .version = EngineVersion(),
       .date = date,
       .openDisks = openDisks,
       .controls = program == "halvorn" ? ui::PadMappingText() : "",
       .keys = program == "halvorn" ? ui::KeyListText() : ""},
      *usage->second);
  return WriteHostFile(output,
                       std::span(reinterpret_cast<const uint8_t*>(page.data()), page.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    fmt::print(stderr, "usage: manpage PROGRAM TEMPLATE OUTPUT DATE OPENDISKS\n");
    return 2;
  }
  if (auto written = WritePage(argv[1], argv[2], argv[3], argv[4], argv[5]); !written) {
    fmt::print(stderr, "manpage: {}\n", written.error());
    return 1;
  }
  return 0;
}
