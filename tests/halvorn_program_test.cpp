/*
 * Runs the built program as a child process and checks its exit status and the exact text on each
 * output stream. Each test hands a shell prefix and an argument string to one runner, which
 * captures both streams in temporary files and returns them with the status. Expected error text
 * is written as regular expressions, since log lines begin with a changing date and time. The
 * tests that need a window run under a virtual display and are skipped where that tool is not
 * installed.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace halvorn {
namespace {

// The status stays -1 unless the shell exited normally, so it can't be mistaken for a real exit
// code, which is 0 to 255.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that can't be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program through the shell: `prefix` sets its environment, `arguments` follow it.
Outcome RunProgram(const std::string& prefix, const std::string& arguments) {
  testing::TempDir dir;
  // Nothing is quoted here, so the shell splits the arguments at spaces: "a b" reaches the program
  // as two arguments, and a path with a space in it would break apart.
  const std::string command = prefix + " " + HALVORN_PROGRAM + " " + arguments + " >" +
                              (dir.path() / "out").string() + " 2>" + (dir.path() / "err").string();
  const int status = std::system(command.c_str());
  // Both files are read while the result is being built, before `dir` goes out of scope.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir.path() / "out"),
          Slurp(dir.path() / "err")};
}

// One line of the log: the date and time, then the message.
std::string LogLine(const std::string& message) {
  // The message is a pattern too, so literal text with special characters has to pass through
  // Quoted first.
  return R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d )" + message + "\n";
}

// The whole text has to match, so an extra line before or after the expected one fails the test.
bool Matches(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}

// Puts a backslash before each character special to a regex: "disk.atr" becomes "disk\.atr", whose
// dot matches only a dot.
std::string Quoted(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

TEST(HalvornProgram, StartUpFailuresAreLoggedWithTheirStatus) {
  testing::TempDir dir;
  const std::string notAtr = dir.write("notes.txt", std::vector<uint8_t>(200, 'x')).string();
  const std::string program = Quoted(HALVORN_PROGRAM);
  struct Case {
    std::string arguments;
    int status;
    std::string err;  // a pattern
  };
  // Bad options give status 2 and plain text without the log's date; the other failures give 1 and
  // a single log line. Where usage text follows, (.|\n)* takes the rest, because a dot alone
  // doesn't match a line break.
  const Case cases[] = {
      {"", 1, LogLine("Usage: " + program + " <game_disk_image>")},
      {"a b", 1, LogLine("Usage: " + program + " <game_disk_image>")},
      // Options stop at the first argument that is not one.
      {dir.path().string() + " -seed 5", 1, LogLine("Usage: " + program + " <game_disk_image>")},
      {"/nonexistent/disk.atr", 1,
       LogLine(Quoted("Cannot open file or directory /nonexistent/disk.atr (No such file or "
                      "directory)"))},
      {notAtr, 1,
       LogLine(Quoted("Cannot open atr image file " + notAtr + " (Input is not an atr file)"))},
      {"-cpuprofile /nonexistent/cpu.prof " + notAtr, 1,
       LogLine(Quoted("open /nonexistent/cpu.prof: No such file or directory"))},
      {"-nosuch " + notAtr, 2,
       "flag provided but not defined: -nosuch\nUsage: " + program + R"( \[options\] (.|\n)*)"},
      {"-seed 12x " + notAtr, 2, R"(invalid value "12x" for flag -seed: parse error\n(.|\n)*)"},
      {"-seed", 2, R"(flag needs an argument: -seed\n(.|\n)*)"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunProgram("", c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments;
    EXPECT_TRUE(Matches(outcome.err, c.err)) << c.arguments << "\n" << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.arguments;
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
  // Both variables are removed for the child only, so the test also works when run from a desktop
  // session.
  const Outcome outcome = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY", disk.path().string());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(Matches(outcome.err, LogLine(".*DISPLAY.*"))) << outcome.err;
  EXPECT_EQ(outcome.out, "");
}

// The game loop's ends, in a real window on a virtual display.
class HalvornInXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "xvfb-run is not installed";
    }
  }
  static std::string Prefix(const std::string& audioDriver) {
    // With -a, xvfb-run picks a free display number itself. The inner single quotes keep the
    // screen settings together as one argument.
    return "SDL_AUDIODRIVER=" + audioDriver + " xvfb-run -a -s '-screen 0 1024x768x24'";
  }
};

TEST_F(HalvornInXvfb, ALoadingFailureEndsTheGameWithItsTextOnStandardOutput) {
  testing::TempDir disk;
  const auto profile = disk.path() / "cpu.prof";
  // Gives one option as -name=value and the other as -name value, so both forms are covered.
  const Outcome outcome = RunProgram(
      Prefix("dummy"), "-seed=3 -cpuprofile " + profile.string() + " " + disk.path().string());
  // Once the window is up, a failure ends the game with status 0, so only the text on standard
  // output tells it apart.
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "error detecting game, no game files found\n");
  EXPECT_TRUE(std::filesystem::exists(profile));
}

TEST_F(HalvornInXvfb, AnAudioFailureEndsTheGameWithItsTextOnStandardOutput) {
  testing::TempDir disk;
  const Outcome outcome = RunProgram(Prefix("nosuchdriver"), disk.path().string());
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(Matches(outcome.out, R"(cannot create audio context \(.+\)\n)")) << outcome.out;
}

}  // namespace
}  // namespace halvorn
