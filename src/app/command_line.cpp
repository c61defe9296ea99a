/*
 * Turns argv into a CommandLine and holds the text that -help prints. The parser reports each
 * option by its Option value; the loop stores its value in the result, and only after the loop are
 * combinations checked, so the order of options does not matter. A failure comes back as a message
 * for the caller to print.
 */
#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include "base/whole_option.h"

namespace halvorn::app {

namespace {

// Text only: the parser does not read this table. A new option also needs an Option value, a row
// in kOptions and a case in the switch.
constexpr UsageEntry kOptionEntries[] = {
    {"-cpuprofile FILE", "write cpu profile to file"},
    {"-headless",
     "with -replay: play the replay without a window, as fast as possible, and print the "
     "summary of its game as JSON"},
    {"-force", "with -record: replace the file if it exists"},
    {"-record FILE",
     "record the session as a replay in the file, a new one unless -force is given"},
    {"-replay FILE",
     "play the replay in the file (the keyboard pauses it with F and quits with Ctrl+Q)"},
    {"-seed N",
     "if specified, use given seed to initialize random number generator. Otherwise, a random "
     "seed will be used"},
    kVersionEntry,
    kHelpEntry,
};

}  // namespace

const Usage kUsage = {
    .synopsis = "[options] <game_disk_image>",
    .purpose =
        "Plays the game on the game disk (an ATR image or a directory of the disk's files) "
        "in a window.",
    .heading = "Options",
    .entries = kOptionEntries,
};

namespace {

// Values start at 1 because 0 in optopt means that no known option was recognised, and the closing
// row of kOptions has the value 0.
enum Option { kCpuProfile = 1, kSeed, kRecord, kForce, kReplay, kHeadless, kVersion, kHelp };

}  // namespace

Result<CommandLine> ParseCommandLine(int argc, char** argv) {
  static const option kOptions[] = {
      {"cpuprofile", required_argument, nullptr, kCpuProfile},
      {"seed", required_argument, nullptr, kSeed},
      {"record", required_argument, nullptr, kRecord},
      {"force", no_argument, nullptr, kForce},
      {"replay", required_argument, nullptr, kReplay},
      {"headless", no_argument, nullptr, kHeadless},
      {"version", no_argument, nullptr, kVersion},
      {"help", no_argument, nullptr, kHelp},
      {"h", no_argument, nullptr, kHelp},
      {nullptr, 0, nullptr, 0},
  };
  CommandLine line;
  optind = 0;  // start afresh: the parser keeps its position between calls
  // Keeps getopt from printing its own messages; errors are returned instead.
  opterr = 0;
  // "+": stop at the first argument that is not an option.
  for (int found; (found = NextWholeOption(argc, argv, "+", kOptions)) != -1;) {
    // optarg is null for an option without a value, and a string_view must not be built from a
    // null pointer.
    const std::string_view value = optarg != nullptr ? optarg : "";
    switch (found) {
      case kCpuProfile:
        line.cpuProfile = value;
        break;
      case kSeed: {
        int64_t seed = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // from_chars stops at the first character it cannot use, so "12x" gives 12 with the end
        // short of the value; the second test refuses it. An empty or overflowing value sets the
        // error.
        if (error != std::errc() || end != value.data() + value.size()) {
          return Errorf("invalid value \"{}\" for flag -seed: parse error", value);
        }
        line.seed = seed;
        break;
      }
      case kRecord:
        line.record = value;
        break;
      case kForce:
        line.force = true;
        break;
      case kReplay:
        line.replay = value;
        break;
      case kHeadless:
        line.headless = true;
        break;
      case kVersion:
        line.version = true;
        // Returns before the combination checks, so "-force -help" still gets its help.
        return line;
      case kHelp:
        line.help = true;
        return line;
      default:
        // A known option that lacks its value leaves its Option number in optopt, which is looked
        // up here to name it in the message.
        if (optopt != 0) {
          for (const struct option& known : kOptions) {
            if (known.val == optopt && known.has_arg == required_argument) {
              return Errorf("flag needs an argument: -{}", known.name);
            }
          }
        }
        return Errorf("flag provided but not defined: {}", argv[optind - 1]);
    }
  }
  // Options after the disk land here too: "game.atr -seed 5" gives three arguments.
  line.arguments.assign(argv + optind, argv + argc);
  if (!line.record.empty() && !line.replay.empty()) {
    return Errorf("flags -record and -replay do not go together");
  }
  if (line.headless && line.replay.empty()) return Errorf("flag -headless needs -replay");
  if (line.force && line.record.empty()) return Errorf("flag -force needs -record");
  return line;
}

}  // namespace halvorn::app
