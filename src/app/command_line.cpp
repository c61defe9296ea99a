#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include "base/whole_option.h"

namespace halvorn::app {

const char* const kOptionsHelp =
    "  -cpuprofile string\n"
    "    \twrite cpu profile to file\n"
    "  -seed int\n"
    "    \tif specified, use given seed to initialize random number generator. Otherwise, a "
    "random seed will be used\n";

namespace {

enum Option { kCpuProfile = 1, kSeed, kHelp };

}  // namespace

Result<CommandLine> ParseCommandLine(int argc, char** argv) {
  static const option kOptions[] = {
      {"cpuprofile", required_argument, nullptr, kCpuProfile},
      {"seed", required_argument, nullptr, kSeed},
      {"help", no_argument, nullptr, kHelp},
      {"h", no_argument, nullptr, kHelp},
      {nullptr, 0, nullptr, 0},
  };
  CommandLine line;
  optind = 0;  // start afresh: the parser keeps its position between calls
  opterr = 0;
  // "+": stop at the first argument that is not an option.
  for (int found; (found = NextWholeOption(argc, argv, "+", kOptions)) != -1;) {
    const std::string_view value = optarg != nullptr ? optarg : "";
    switch (found) {
      case kCpuProfile:
        line.cpuProfile = value;
        break;
      case kSeed: {
        int64_t seed = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (error != std::errc() || end != value.data() + value.size()) {
          return Errorf("invalid value \"{}\" for flag -seed: parse error", value);
        }
        line.seed = seed;
        break;
      }
      case kHelp:
        line.help = true;
        return line;
      default:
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
  line.arguments.assign(argv + optind, argv + argc);
  return line;
}

}  // namespace halvorn::app
