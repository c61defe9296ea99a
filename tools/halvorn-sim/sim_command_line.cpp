/*
 * Turns the arguments of halvorn-sim into a CommandLine, or into an error text for the caller to
 * print. Defaults are set first, then each option overwrites its own field after its value has
 * been checked. What depends on several arguments together, the operand count and a save file
 * named along with a scenario or variant, is checked once the loop has ended. The help table and
 * the parser's table are separate, so a new option needs an entry in both, a value in the enum and
 * a case in the switch.
 */
#include "sim_command_line.h"

#include <charconv>
#include <chrono>
#include <string_view>

#include "base/whole_option.h"

namespace halvorn::simrun {

namespace {

constexpr UsageEntry kOptionEntries[] = {
    {"-scenario N", "the scenario numbered N in the screen's list, from 1 (default 1)"},
    {"-variant N", "the variant numbered N in the screen's list, from 1 (default 1)"},
    {"-seed N", "random seed (default: from the clock)"},
    {"-days N", "stop after N days (default: play to the end)"},
    {"-side0 computer|player", "who commands side 0 (default computer)"},
    {"-side1 computer|player", "who commands side 1 (default computer)"},
    {"-intelligence full|limited", "what the commanders know (default full)"},
    {"-balance 0..4", "play balance, 2 is even (default 2)"},
    {"-trace FILE", "write one JSON object per message to FILE"},
    {"-save FILE", "save the game at the end to FILE"},
    {"-load FILE", "start from the save file FILE, in its scenario and variant"},
    {"-json", "print the summary as one JSON object"},
    {"-check", "check the game's invariants at every message"},
    {"-cpuprofile FILE", "write a CPU profile (gperftools) to FILE"},
    kVersionEntry,
    kHelpEntry,
};

}  // namespace

const Usage kUsage = {
    .synopsis = "[options] DISK",
    .purpose = "Plays a game of the disk with no window and prints a summary.",
    .heading = "Options",
    .entries = kOptionEntries,
};

namespace {

// What the parser returns for each option. The values run from 1 to 16, clear of the -1 that ends
// the parsing loop and of '?', getopt's usual answer to a bad option.
enum Option {
  kScenario = 1,
  kVariant,
  kSeed,
  kDays,
  kSide0,
  kSide1,
  kIntelligence,
  kBalance,
  kTrace,
  kSave,
  kLoad,
  kJson,
  kCheck,
  kCpuProfile,
  kVersion,
  kHelp
};

// Both bounds are included. The end pointer must reach the end of the text, so "12x" is refused
// although from_chars reads 12 from it; an empty text, a leading plus sign and a number too large
// for int64_t fail as well.
Result<int64_t> Number(std::string_view name, std::string_view text, int64_t lo, int64_t hi) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi) {
    return Errorf("invalid value \"{}\" for -{}: expected a number from {} to {}", text, name, lo,
                  hi);
  }
  return value;
}

// A scenario's or variant's number, as the screen's lists give it: from 1.
Result<int64_t> ListNumber(std::string_view name, std::string_view text) {
  // Only the lower bound can be checked here, since how many scenarios or variants there are
  // depends on the disk, which is not open yet. The number is passed on as typed, still counted
  // from 1.
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) {
    return Errorf(
        "invalid value \"{}\" for -{}: expected a number from 1, as the screen numbers "
        "the {}s",
        text, name, name);
  }
  return value;
}

// The match is exact, so "Computer" or a shortened "comp" is an error.
Result<sim::Commander> CommanderOf(std::string_view name, std::string_view text) {
  if (text == "computer") return sim::Commander::Computer;
  if (text == "player") return sim::Commander::Player;
  return Errorf("invalid value \"{}\" for -{}: expected computer or player", text, name);
}

}  // namespace

Result<CommandLine> ParseCommandLine(int argc, char** argv) {
  // With a null third field getopt hands back the fourth, the Option value. Both "help" and "h"
  // lead to kHelp, and the row of zeros marks the end of the table.
  static const option kOptions[] = {
      {"scenario", required_argument, nullptr, kScenario},
      {"variant", required_argument, nullptr, kVariant},
      {"seed", required_argument, nullptr, kSeed},
      {"days", required_argument, nullptr, kDays},
      {"side0", required_argument, nullptr, kSide0},
      {"side1", required_argument, nullptr, kSide1},
      {"intelligence", required_argument, nullptr, kIntelligence},
      {"balance", required_argument, nullptr, kBalance},
      {"trace", required_argument, nullptr, kTrace},
      {"save", required_argument, nullptr, kSave},
      {"load", required_argument, nullptr, kLoad},
      {"json", no_argument, nullptr, kJson},
      {"check", no_argument, nullptr, kCheck},
      {"cpuprofile", required_argument, nullptr, kCpuProfile},
      {"version", no_argument, nullptr, kVersion},
      {"help", no_argument, nullptr, kHelp},
      {"h", no_argument, nullptr, kHelp},
      {nullptr, 0, nullptr, 0},
  };
  CommandLine line;
  SimConfig& config = line.config;
  // These defaults must agree with those stated in the help table. Scenario and variant are not
  // set here, so that the check after the loop can tell whether the user chose one.
  config.options.AlliedCommander = sim::Commander::Computer;
  config.options.GermanCommander = sim::Commander::Computer;
  config.options.Intelligence = sim::Intelligence::Full;
  // Nanoseconds since the clock's epoch, so runs without -seed differ; a -seed option replaces it
  // below.
  config.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                      std::chrono::nanoseconds(1));

  optind = 0;  // start afresh: the parser keeps its position between calls
  // Keeps getopt from printing messages of its own, as errors are returned to the caller instead.
  opterr = 0;
  for (int option; (option = NextWholeOption(argc, argv, "", kOptions)) != -1;) {
    // optarg is null for an option without an argument, and a string_view must not be built from a
    // null pointer.
    const std::string_view value = optarg ? optarg : "";
    switch (option) {
      case kScenario:
      case kVariant: {
        auto number = TRY(ListNumber(option == kScenario ? "scenario" : "variant", value));
        (option == kScenario ? config.scenario : config.variant) = number;
        break;
      }
      case kDays:
      case kBalance: {
        // TRY returns the error from this function at once, so a bad value ends the parsing. Zero
        // is a valid value for both options.
        auto number = TRY(option == kDays ? Number("days", value, 0, 1'000'000)
                                          : Number("balance", value, 0, 4));
        if (option == kDays) config.days = number;
        if (option == kBalance) config.options.GameBalance = number;
        break;
      }
      case kSeed: {
        // Read as signed, so negative seeds are accepted and wrap round: -1 becomes the largest
        // uint64_t. A seed above the int64_t maximum is refused.
        int64_t seed = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (error != std::errc() || end != value.data() + value.size()) {
          return Errorf("invalid value \"{}\" for -seed: expected a whole number", value);
        }
        config.seed = static_cast<uint64_t>(seed);
        break;
      }
      case kSide0:
      case kSide1: {
        // Side 0 is stored as the Allied commander and side 1 as the German one.
        auto commander = TRY(CommanderOf(option == kSide0 ? "side0" : "side1", value));
        (option == kSide0 ? config.options.AlliedCommander : config.options.GermanCommander) =
            commander;
        break;
      }
      case kIntelligence:
        if (value == "full") {
          config.options.Intelligence = sim::Intelligence::Full;
        } else if (value == "limited") {
          config.options.Intelligence = sim::Intelligence::Limited;
        } else {
          return Errorf("invalid value \"{}\" for -intelligence: expected full or limited", value);
        }
        break;
      case kTrace:
        config.traceFile = value;
        break;
      case kSave:
        config.saveFile = value;
        break;
      case kLoad:
        config.loadFile = value;
        break;
      case kJson:
        line.json = true;
        break;
      case kCheck:
        config.checkInvariants = true;
        break;
      case kCpuProfile:
        line.cpuProfile = value;
        break;
      case kVersion:
        // Returns before the operand count is checked, so no disk needs to be named. Later
        // arguments are not looked at, but an error in an earlier one has already been returned.
        line.version = true;
        return line;
      case kHelp:
        line.help = true;
        return line;
      default:
        return Errorf("unknown option or missing value: {}", argv[optind - 1]);
    }
  }
  // optind now stands at the first argument that is not an option, so the difference is the number
  // of operands: none or two are both refused.
  if (argc - optind != 1) return Errorf("expected exactly one game disk, got {}", argc - optind);
  // A save brings its own scenario and variant, so naming either with it is an error, in whatever
  // order the options came. Accepted numbers start at 1, so a given choice cannot test as false.
  if (!config.loadFile.empty() && (config.scenario || config.variant)) {
    return Errorf("{}", kChoiceWithSave);
  }
  line.disk = argv[optind];
  return line;
}

}  // namespace halvorn::simrun
