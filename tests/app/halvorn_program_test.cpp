#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "base/host_file.h"
#include "support/memory_disk.h"
#include "support/replay_script.h"
#include "support/run_command.h"
#include "support/scoped_home.h"
#include "support/temp_dir.h"

namespace halvorn {
namespace {

Outcome RunProgram(const std::string& prefix, const std::string& arguments) {
  return RunCommand(prefix, HALVORN_PROGRAM, arguments);
}

// One line of the log: the date and time ("2026/12/15 11:37:30 "), then the message.
bool IsLogLine(const std::string& text, const std::string& message) {
  const std::string shape = "dddd/dd/dd dd:dd:dd ";
  if (text.size() != shape.size() + message.size() + 1) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                        : text[i] != shape[i]) {
      return false;
    }
  }
  return text.substr(shape.size()) == message + "\n";
}

TEST(HalvornProgram, StartUpFailuresAreLoggedWithTheirStatus) {
  testing::TempDir dir;
  const std::string notAtr = dir.write("notes.txt", std::vector<uint8_t>(200, 'x')).string();
  const std::string usage = std::string("Usage: ") + HALVORN_PROGRAM + " <game_disk_image>";
  struct Case {
    std::string arguments;
    std::string logged;
  };
  const Case cases[] = {
      {"", usage},
      {"a b", usage},
      // Options stop at the first argument that is not one.
      {dir.path().string() + " -seed 5", usage},
      {"/nonexistent/disk.atr",
       "Cannot open file or directory /nonexistent/disk.atr (No such file or directory)"},
      {notAtr, "Cannot open atr image file " + notAtr + " (Input is not an atr file)"},
      {"-cpuprofile /nonexistent/cpu.prof " + notAtr,
       "open /nonexistent/cpu.prof: No such file or directory"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunProgram("", c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.arguments;
    EXPECT_TRUE(IsLogLine(outcome.err, c.logged)) << c.arguments << "\n" << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.arguments;
  }
}

TEST(HalvornProgram, ABadOptionIsNamedAboveTheListOfOptions) {
  testing::TempDir dir;
  const std::string disk = dir.path().string();
  const std::pair<std::string, std::string> cases[] = {
      {"-nosuch " + disk, "flag provided but not defined: -nosuch\n"},
      {"-seed 12x " + disk, "invalid value \"12x\" for flag -seed: parse error\n"},
      {"-seed", "flag needs an argument: -seed\n"},
      // Names are written whole, never as a prefix.
      {"-s 5 " + disk, "flag provided but not defined: -s\n"},
      {"-se=5 " + disk, "flag provided but not defined: -se=5\n"},
      {"-cpu F " + disk, "flag provided but not defined: -cpu\n"},
      {"-he", "flag provided but not defined: -he\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const Outcome outcome = RunProgram("", arguments);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_TRUE(outcome.err.starts_with(message + "Usage: " + HALVORN_PROGRAM + " [options]"))
        << arguments << "\n"
        << outcome.err;
    EXPECT_NE(outcome.err.find("write cpu profile to file"), std::string::npos) << arguments;
    EXPECT_EQ(outcome.out, "") << arguments;
  }
}

TEST(HalvornProgram, ReplayOptionsThatDoNotGoTogether) {
  const std::pair<std::string, std::string> cases[] = {
      {"-record a.hvr -replay b.hvr disk", "flags -record and -replay do not go together\n"},
      {"-headless disk", "flag -headless needs -replay\n"},
      {"-force disk", "flag -force needs -record\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const Outcome outcome = RunProgram("", arguments);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_TRUE(outcome.err.starts_with(message)) << outcome.err;
  }
}

// A replay file already there is kept and the start refused with status 2, before any window
// is opened, unless -force is given; a new file is created. Without a display the program
// stops at the window, after the file is written.
TEST(HalvornProgram, RecordingKeepsAFileAlreadyThereUnlessForced) {
  testing::TempDir dir;
  const std::string disk = dir.path().string();
  const std::vector<uint8_t> mine = {'m', 'i', 'n', 'e'};
  const std::string kept = dir.write("kept.hvr", mine).string();
  const std::string forced = dir.write("forced.hvr", mine).string();
  const std::string fresh = (dir.path() / "fresh.hvr").string();
  struct Case {
    std::string arguments;
    int status;
    std::string file;
    bool replaced;  // the file holds a replay now; else it is as it was
  };
  const Case cases[] = {
      {"-record " + kept + " " + disk, 2, kept, false},
      {"-record " + forced + " -force " + disk, 1, forced, true},
      {"-record=" + fresh + " " + disk, 1, fresh, true},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY", c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.arguments;
    auto bytes = ReadHostFile(c.file);
    ASSERT_TRUE(bytes) << c.arguments;
    if (c.replaced) {
      EXPECT_TRUE(std::string(bytes->begin(), bytes->end()).starts_with("HALVREPL")) << c.arguments;
    } else {
      EXPECT_EQ(*bytes, mine);
      EXPECT_TRUE(
          IsLogLine(outcome.err, "replay file " + c.file + " already exists (-force replaces it)"))
          << outcome.err;
    }
  }
}

// The open disk of the first game as a folder, a session recorded on it, and a copy of the
// session damaged.
struct RecordedDisk {
  testing::ScopedHome home;
  testing::TempDir dir;
  std::filesystem::path disk = dir.path() / "disk";
  std::filesystem::path replay = dir.path() / "session.hvr";
  std::string summary;

  RecordedDisk() {
    std::filesystem::create_directories(disk);
    testing::MemoryDisk memory = testing::OpenDisk(0);
    const auto names = memory.List();
    for (const std::string& name : *names) {
      EXPECT_TRUE(WriteHostFile(disk / name, *memory.ReadFile(name)));
    }
    summary = testing::RecordSession(memory, testing::ThroughEveryScreen(), replay).summary;
  }
};

// Without a window the replay plays through to its end and its game's summary is printed.
TEST(HalvornProgram, AHeadlessReplayPrintsTheSummaryOfItsGame) {
  RecordedDisk recorded;
  const Outcome outcome =
      RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY",
                 "-replay " + recorded.replay.string() + " -headless " + recorded.disk.string());
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  auto printed = nlohmann::json::parse(outcome.out);
  auto expected = nlohmann::json::parse(recorded.summary);
  EXPECT_GT(printed["seconds"].get<double>(), 0);
  printed.erase("seconds");
  expected.erase("seconds");
  EXPECT_EQ(printed, expected);
}

// A refused replay: one line in the log and status 1, before any window is opened.
TEST(HalvornProgram, ARefusedReplayIsOneLineAndStatus1) {
  RecordedDisk recorded;
  const auto damaged = recorded.dir.write("damaged.hvr", std::vector<uint8_t>{'x'});
  const auto otherDisk = recorded.dir.path() / "other";
  std::filesystem::copy(recorded.disk, otherDisk);
  ASSERT_TRUE(WriteHostFile(otherDisk / "EXTRA.DAT", std::vector<uint8_t>{1}));
  struct Case {
    std::string arguments;
    std::string logged;
  };
  const Case cases[] = {
      {"-replay " + damaged.string() + " " + recorded.disk.string(),
       "cannot play replay " + damaged.string() + " (not a replay file)"},
      {"-replay " + recorded.replay.string() + " -headless " + otherDisk.string(),
       "cannot play replay " + recorded.replay.string() + " (it was recorded on another disk: "},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY", c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.arguments;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_NE(outcome.err.find(c.logged), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(HalvornProgram, HelpListsTheOptions) {
  for (const char* flag : {"-h", "-help", "--help"}) {
    const Outcome outcome = RunProgram("", flag);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("-cpuprofile"), std::string::npos);
    EXPECT_NE(outcome.out.find("write cpu profile to file"), std::string::npos);
    EXPECT_NE(outcome.out.find("if specified, use given seed to initialize random number "
                               "generator. Otherwise, a random seed will be used"),
              std::string::npos);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(HalvornProgram, WithoutADisplayOneLineAndStatus1) {
  testing::TempDir disk;
  const Outcome outcome = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY", disk.path().string());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.find("DISPLAY") != std::string::npos &&
              outcome.err.find('\n') == outcome.err.size() - 1)
      << outcome.err;
  EXPECT_EQ(outcome.out, "");
}

// The game loop's ends, in a real window on a virtual display.
class HalvornInXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") !=
        0) {
      GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
  }
  // Runs the program in a virtual display until its window shows and for a second more, then
  // ends it by `end`, a shell command given $window and $pid: what it left. The status is 3
  // when there was no window or the program ended before `end`, 4 when it was still running
  // ten seconds after.
  // Under AddressSanitizer the program's own leaks are checked by the headless tests: the X and
  // OpenGL driver libraries keep memory to the end that the leak checker cannot attribute.
  static Outcome RunInWindow(const std::string& audioDriver, const std::string& arguments,
                             const std::string& end) {
    const std::string script = std::string(HALVORN_PROGRAM) + " " + arguments + R"( &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^Halvorn Engine$' | head -1)
[ -n "$window" ] || exit 3
sleep 1
kill -0 $pid || exit 3
)" + end + R"(
for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then kill -KILL $pid; exit 4; fi
wait $pid
)";
    testing::TempDir dir;
    const auto file = dir.write("run.sh", std::vector<uint8_t>(script.begin(), script.end()));
    return RunCommand("ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_AUDIODRIVER=" +
                          audioDriver + " xvfb-run -a -s '-screen 0 1024x768x24'",
                      "sh", file.string());
  }
};

// A folder that holds no game: the error stays in the window until a key (the press alone, as
// the window is gone before a release), then it is printed and the status is 0.
TEST_F(HalvornInXvfb, ALoadingFailureStaysInTheWindowUntilAKeyAndIsPrinted) {
  testing::TempDir disk;
  const auto profile = disk.path() / "cpu.prof";
  const Outcome outcome =
      RunInWindow("dummy", "-seed=3 -cpuprofile " + profile.string() + " " + disk.path().string(),
                  "xdotool keydown --window \"$window\" Return");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "error detecting game, no game files found\n");
  EXPECT_TRUE(std::filesystem::exists(profile));
}

// The same for an audio failure, and a quit signal ends the window that shows it.
TEST_F(HalvornInXvfb, AnAudioFailureStaysInTheWindowUntilSigtermAndIsPrinted) {
  testing::TempDir disk;
  const Outcome outcome = RunInWindow("nosuchdriver", disk.path().string(), "kill -TERM $pid");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("cannot create audio context (") &&
              outcome.out.ends_with(")\n") && outcome.out.find('\n') == outcome.out.size() - 1)
      << outcome.out;
}

}  // namespace
}  // namespace halvorn
