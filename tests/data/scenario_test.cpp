/*
 * Checks how .SCN files become Scenario records, how a game is inferred from file names, and how
 * DetectGame and ReadScenarios go through a disk. Scn joins ten text segments and an eight-byte
 * binary one into a valid file, and most of the malformed files spoil just one segment of it. The
 * disks are a fake, a host directory and a disk image built in memory, because the order in which
 * scenarios come back depends on the kind of disk.
 */
#include "data/scenario.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "atr/atr_file_system.h"
#include "atr/byte_source.h"
#include "atr/dos2_image_builder.h"
#include "atr/host_directory.h"
#include "data/game.h"
#include "support/temp_dir.h"

namespace halvorn::data {
namespace {

// A disk whose listing and contents are set apart, so a test can list a file it cannot read
// or make the listing fail.
class FakeDisk : public atr::FileSystem {
 public:
  std::vector<std::string> names;
  std::map<std::string, std::vector<uint8_t>, std::less<>> contents;
  // When set, this text or the next makes the matching call fail, whatever names and contents
  // hold.
  std::optional<std::string> listError;
  std::optional<std::string> openError;

  Result<std::vector<std::string>> List() const override {
    if (listError) return Errorf("{}", *listError);
    return names;
  }
  Result<void> OpenRoot() const override {
    if (openError) return Errorf("{}", *openError);
    return {};
  }
  Result<std::vector<uint8_t>> ReadFile(std::string_view name) const override {
    auto it = contents.find(name);
    if (it == contents.end()) return Errorf("{}", kFileDoesNotExist);
    return it->second;
  }
};

// Name, prefix behind D:, then minute, hour, day, month and year as decimals; a and b end up in no
// expected field, and the tenth entry is the weather.
const std::vector<std::string> kValidSegments = {"NORMANDY", "D:DDAY", "30", "6", "5",
                                                 "5",        "1944",   "a",  "b", "2"};
// Two supply levels, low byte first, 0x2710 = 10000 and 0x1234, then MinX, MaxX, MinY and MaxY.
const std::vector<uint8_t> kValidBinary = {0x10, 0x27, 0x34, 0x12, 1, 40, 2, 50};

// A .SCN file: the text segments and the binary one, separated by the end-of-line byte.
std::vector<uint8_t> Scn(const std::vector<std::string>& segments = kValidSegments,
                         const std::vector<uint8_t>& binary = kValidBinary) {
  std::vector<uint8_t> bytes;
  for (const auto& segment : segments) {
    bytes.insert(bytes.end(), segment.begin(), segment.end());
    // The tenth text segment gets its separator too, so the binary bytes that follow form segment
    // eleven.
    bytes.push_back(155);
  }
  bytes.insert(bytes.end(), binary.begin(), binary.end());
  return bytes;
}

std::vector<std::string> WithSegment(size_t index, std::string text) {
  auto segments = kValidSegments;
  segments[index] = std::move(text);
  return segments;
}

TEST(ParseScn, DecodesEveryField) {
  auto scenario = ParseScn(Scn());
  ASSERT_TRUE(scenario) << scenario.error().message;
  EXPECT_EQ(*scenario, (Scenario{.Name = "NORMANDY",
                                 .FilePrefix = "DDAY",
                                 .StartMinute = 30,
                                 .StartHour = 6,
                                 .StartDay = 5,
                                 .StartMonth = 5,
                                 .StartYear = 1944,
                                 .StartWeather = 2,
                                 .StartSupplyLevels = {10000, 0x1234},
                                 .MinX = 1,
                                 .MaxX = 40,
                                 .MinY = 2,
                                 .MaxY = 50}));
}

TEST(ParseScn, AcceptsSignsAndTheFullRangeOfDecimals) {
  auto segments = WithSegment(2, "+7");
  // Year and weather are not held to a range here: the smallest int64_t and -1 both pass, though a
  // minute of -1 is refused below.
  segments[6] = "-9223372036854775808";
  segments[9] = "-1";
  auto scenario = ParseScn(Scn(segments));
  ASSERT_TRUE(scenario) << scenario.error().message;
  EXPECT_EQ(scenario->StartMinute, 7);
  EXPECT_EQ(scenario->StartYear, INT64_MIN);
  EXPECT_EQ(scenario->StartWeather, -1);
}

TEST(ParseScn, TheBinarySegmentMayHoldTheEndOfLineByte) {
  // Splitting stops after ten separators, so 155 in the binary part is plain data. The second
  // level is 0 + 155 * 256 = 39680.
  auto scenario = ParseScn(Scn(kValidSegments, {155, 0, 0, 155, 155, 1, 2, 3}));
  ASSERT_TRUE(scenario) << scenario.error().message;
  EXPECT_EQ(scenario->StartSupplyLevels, (std::array<int64_t, 2>{155, 155 << 8}));
  EXPECT_EQ(scenario->MinX, 155);
}

TEST(ParseScn, RejectsMalformedFiles) {
  auto separatorAfterBinary = kValidBinary;
  separatorAfterBinary.push_back(155);
  struct Case {
    std::vector<uint8_t> data;
    std::string message;
  };
  // An empty file still counts as one segment. Numbers fail in two ways: text that is not a signed
  // decimal within int64_t cannot be parsed, while a parsed number may still be out of range. A
  // 155 after the binary part is no separator and makes that part nine bytes long.
  const Case cases[] = {
      {{}, "expected 11 segments, got 1"},
      {{'A', 155, 'D', ':', 'X', 155, '1'}, "expected 11 segments, got 3"},
      {Scn(WithSegment(1, "DDAY")), "unexpected scenario file prefix: \"DDAY\""},
      {Scn(WithSegment(2, "")), "cannot parse scenario start minute: \"\""},
      {Scn(WithSegment(3, " 6")), "cannot parse scenario start hour: \" 6\""},
      {Scn(WithSegment(4, "+-3")), "cannot parse scenario start day: \"+-3\""},
      {Scn(WithSegment(5, "1a")), "cannot parse scenario start month: \"1a\""},
      {Scn(WithSegment(6, "9223372036854775808")),
       "cannot parse scenario start year: \"9223372036854775808\""},
      {Scn(WithSegment(9, "-")), "cannot parse scenario start weather: \"-\""},
      {Scn(WithSegment(2, "60")), "scenario start minute 60 out of range 0-59"},
      {Scn(WithSegment(2, "-1")), "scenario start minute -1 out of range 0-59"},
      {Scn(WithSegment(3, "24")), "scenario start hour 24 out of range 0-23"},
      {Scn(WithSegment(4, "30")), "scenario start day 30 out of range 0-29"},
      {Scn(WithSegment(5, "12")), "scenario start month 12 out of range 0-11"},
      {Scn(kValidSegments, separatorAfterBinary),
       "expected length of binary data segment 8, got 9"},
      {Scn(kValidSegments, {1, 2, 3, 4, 5, 6, 7}),
       "expected length of binary data segment 8, got 7"},
  };
  for (const auto& c : cases) {
    auto scenario = ParseScn(c.data);
    ASSERT_FALSE(scenario) << c.message;
    EXPECT_EQ(scenario.error().message, c.message);
  }
}

TEST(GameFromNames, FilenameAndFilePrefix) {
  EXPECT_EQ(FilenameToGame("DDAY.SCN"), 0);
  EXPECT_EQ(FilenameToGame("KESTRAVO.TER"), 1);
  EXPECT_EQ(FilenameToGame("disk/EASTER.VAR"), 2);
  // The part after the slash and before the dot must match a known name in full and in upper case:
  // DDAYX is too long, DDAY has no extension, and in EASTER/X.SCN only X counts.
  for (const char* name : {"DDAYX.SCN", "DDAY", "dday.SCN", "EASTER/X.SCN"}) {
    EXPECT_EQ(FilenameToGame(name).error().message,
              std::string("cannot infer game from the filename: ") + name);
  }
  EXPECT_EQ(FilePrefixToGame("HALFA"), 1);
  EXPECT_EQ(FilePrefixToGame("FISHOOK"), 2);
  // A prefix is compared whole, so a trailing dot is a mismatch and not the start of an extension.
  for (const char* prefix : {"halfa", "HALFA.", ""}) {
    EXPECT_EQ(FilePrefixToGame(prefix).error().message,
              std::string("cannot infer game from the file prefix: ") + prefix);
  }
}

TEST(DetectGame, TakesTheCommonGameOfTheScenarioFilesSortedByName) {
  struct Case {
    std::vector<std::string> names;
    Result<Game> game;
  };
  // Names that do not end in upper-case .SCN are passed over, so dday.scn with DDAY.VAR finds
  // nothing. Sorting puts DDAY before SIDI, which is why the message says 0 and 1 although SIDI is
  // listed first.
  const Case cases[] = {
      {{"MERIDOX.MAP", "KHESANH.SCN", "EASTER.SCN", "EASTER.VAR"}, 2},
      {{"SIDI.SCN", "DDAY.SCN"}, Errorf("mismatched game files found 0 and 1")},
      {{"dday.scn", "DDAY.VAR"}, Errorf("no game files found")},
      {{}, Errorf("no game files found")},
      {{"DDAYX.SCN"}, Errorf("cannot infer game from the filename: DDAYX.SCN")},
  };
  for (const auto& c : cases) {
    FakeDisk disk;
    disk.names = c.names;
    EXPECT_EQ(DetectGame(disk), c.game) << c.names.size();
  }
  FakeDisk broken;
  broken.listError = "bad sector";
  EXPECT_EQ(DetectGame(broken).error().message,
            "cannot list contents of the disk image (bad sector)");
}

std::vector<std::string> Names(const Result<std::vector<Scenario>>& scenarios) {
  std::vector<std::string> names;
  // A failure becomes a list holding just the message, so one comparison covers both the order of
  // the scenarios and the error.
  if (!scenarios) return {scenarios.error().message};
  for (const auto& scenario : *scenarios) names.push_back(scenario.Name);
  return names;
}

// A scenario file named by the name of its file.
std::vector<uint8_t> NamedScn(const std::string& name) {
  auto segments = kValidSegments;
  segments[0] = name;
  return Scn(segments);
}

TEST(ReadScenarios, AHostDirectoryIsTakenInTheOrderOfTheFilePrefixes) {
  testing::TempDir dir;
  for (const char* name : {"ZULU.SCN", "EASTER.SCN", "AAA.SCN", "KHESANH.SCN", "DINBINFU.SCN"}) {
    dir.write(name, NamedScn(name));
  }
  dir.write("KHESANH.VAR", std::vector<uint8_t>{1});
  atr::HostDirectory disk(dir.path());
  // Known prefixes come first in their own order, KHESANH before EASTER, and the other names
  // follow, AAA before ZULU. KHESANH.VAR is not a scenario and is left out.
  EXPECT_EQ(Names(ReadScenarios(disk)),
            (std::vector<std::string>{"DINBINFU.SCN", "KHESANH.SCN", "EASTER.SCN", "AAA.SCN",
                                      "ZULU.SCN"}));
}

TEST(ReadScenarios, ADiskImageKeepsItsDirectoryOrder) {
  atr::Dos2ImageBuilder builder;
  // EASTER is added before DINBINFU, the reverse of their order from a host directory, so sorting
  // here would show.
  for (const char* name : {"EASTER.SCN", "EASTER.VAR", "DINBINFU.SCN"}) {
    ASSERT_TRUE(builder.Add(name, NamedScn(name)));
  }
  auto disk = atr::NewAtrFS(std::make_shared<atr::MemorySource>(builder.Image()));
  ASSERT_TRUE(disk);
  EXPECT_EQ(Names(ReadScenarios(**disk)), (std::vector<std::string>{"EASTER.SCN", "DINBINFU.SCN"}));
}

TEST(ReadScenarios, TheFirstFailureEndsTheRead) {
  struct Case {
    std::vector<std::string> names;
    std::optional<std::string> listError;
    std::optional<std::string> openError;
    std::string message;
  };
  // No partial list comes back: DDAY.SCN parses, yet SHORT.SCN turns the result into an error.
  // LOST.SCN is listed before SHORT.SCN, so its error is the one reported. The last two cases tell
  // a failing List from a failing OpenRoot, which must be reported even though the listing is
  // empty.
  const Case cases[] = {
      {{"DDAY.VAR"}, {}, {}, "no scenarios found in the disk image"},
      {{"DDAY.SCN", "SHORT.SCN"},
       {},
       {},
       "cannot parse scenario file SHORT.SCN (expected 11 segments, got 3)"},
      {{"LOST.SCN", "SHORT.SCN"},
       {},
       {},
       "cannot read scenario file LOST.SCN (file does not exist)"},
      {{}, "bad sector", {}, "cannot read contents of the disk image (bad sector)"},
      {{}, {}, "permission denied", "cannot list contents of the disk image (permission denied)"},
  };
  for (const auto& c : cases) {
    FakeDisk disk;
    disk.names = c.names;
    disk.listError = c.listError;
    disk.openError = c.openError;
    // Both files have contents in each case, and names decides which are read; LOST.SCN gets none
    // on purpose.
    disk.contents["DDAY.SCN"] = Scn();
    disk.contents["SHORT.SCN"] = {'A', 155, 'B', 155, 'C'};
    EXPECT_EQ(Names(ReadScenarios(disk)), std::vector<std::string>{c.message});
  }
}

}  // namespace
}  // namespace halvorn::data
