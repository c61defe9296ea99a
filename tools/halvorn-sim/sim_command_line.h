#pragma once

#include <string>

#include "base/result.h"
#include "base/usage.h"
#include "sim_runner.h"

namespace halvorn::simrun {

struct CommandLine {
  SimConfig config;
  bool json = false;
  bool version = false;
  bool help = false;
  std::string cpuProfile;  // the file of a CPU profile; empty: none
  std::string disk;
};

// halvorn-sim [-scenario N] [-variant N] [-seed N] [-days N] [-side0 computer|player]
// [-side1 computer|player] [-intelligence full|limited] [-balance 0..4] [-trace FILE]
// [-save FILE] [-load FILE] [-json] [-check] [-cpuprofile FILE] [-version] [-help] DISK. Options
// take a single or a double dash and their value as the next argument or after "="; they may also
// follow DISK. Without -seed the seed comes from the clock. Scenarios and variants are numbered
// from 1, as the screen's lists number them; -load goes with neither, the save deciding both.
Result<CommandLine> ParseCommandLine(int argc, char** argv);

// The options and what they do: what -help prints and the manual page lists.
extern const Usage kUsage;

}  // namespace halvorn::simrun
