#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/usage.h"

namespace halvorn::app {

// The command line of halvorn: options first (-seed N, -cpuprofile FILE, -record FILE, -force,
// -replay FILE, -headless, -version, -h or -help; one or two dashes, the value as the next
// argument or after "="), then the arguments, of which the entry wants exactly one, the game
// disk. Parsing stops at the first argument that is not an option.
struct CommandLine {
  std::optional<int64_t> seed;  // none when the option is not given
  std::string cpuProfile;
  std::string record;  // the replay file to record; empty: none
  bool force = false;  // -record may replace an existing file
  std::string replay;  // the replay file to play; empty: none
  bool headless = false;
  bool version = false;
  bool help = false;
  std::vector<std::string> arguments;
};

// A bad option or value fails with a message that names it, and so do options that do not go
// together (recording a replay while playing one, -headless without -replay, -force without
// -record).
Result<CommandLine> ParseCommandLine(int argc, char** argv);

// The options and what they do: what -help prints and the manual page lists.
extern const Usage kUsage;

}  // namespace halvorn::app
