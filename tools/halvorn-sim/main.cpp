// halvorn-sim: plays a game of a disk with no window and prints a summary.

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "atr/open_disk.h"
#include "base/build_version.h"
#include "profile/cpu_profile.h"
#include "sim_command_line.h"
#include "sim_report.h"
#include "sim_runner.h"

int main(int argc, char** argv) {
  using namespace halvorn::simrun;
  auto line = ParseCommandLine(argc, argv);
  if (!line) {
    fmt::print(stderr, "halvorn-sim: {}\n{}", line.error(),
               halvorn::HelpText("halvorn-sim", kUsage));
    return 2;
  }
  if (line->help) {
    fmt::print("{}", halvorn::HelpText("halvorn-sim", kUsage));
    return 0;
  }
  if (line->version) {
    fmt::print("{}\n", halvorn::VersionLine("halvorn-sim"));
    return 0;
  }
  std::unique_ptr<halvorn::profile::CpuProfile> cpuProfile;
  if (!line->cpuProfile.empty()) {
    auto started = halvorn::profile::CpuProfile::Start(line->cpuProfile);
    if (!started) {
      fmt::print(stderr, "halvorn-sim: {}\n", started.error());
      return 1;
    }
    cpuProfile = std::move(*started);
  }
  auto disk = halvorn::atr::OpenDisk(line->disk);
  if (!disk) {
    fmt::print(stderr, "halvorn-sim: {}\n", disk.error());
    return 1;
  }
  auto summary = RunSimulation(**disk, line->config);
  if (!summary) {
    fmt::print(stderr, "halvorn-sim: {}\n", summary.error().message);
    // A scenario or variant the disk does not have is a bad value, as a bad option is.
    return summary.error().badChoice ? 2 : 1;
  }
  fmt::print("{}\n", line->json ? halvorn::game::SummaryJson(*summary)
                                : halvorn::game::SummaryText(*summary));
  return 0;
}
