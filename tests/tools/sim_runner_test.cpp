/*
 * Checks the simulator program in layers: parsing its command line into a SimConfig, running that
 * configuration in process against a disk held in memory, running the built executable, and
 * writing the JSON summary. Runs start from the fixture's disk and configuration; a test alters
 * the configuration and compares the returned summary, or the files the run wrote, with what it
 * expects. Scenario and variant numbers count from 1 in every layer, while the arrays of the
 * loaded game data count from 0. A scenario or variant named together with a save is refused by
 * the parser, the runner and the program.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/host_file.h"
#include "data/game_data.h"
#include "mkdisk/disk.h"
#include "sim_command_line.h"
#include "sim_report.h"
#include "sim_runner.h"
#include "support/memory_disk.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace halvorn::simrun {
namespace {

// Builds the argument array as main receives it: program name first, a null pointer last, and a
// count that leaves the null out. The name goes in before the pointers are taken, since inserting
// into words can move the strings they would point into.
Result<CommandLine> Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "halvorn-sim");
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(SimCommandLine, ReadsEveryOption) {
  // Options are written with one dash or two, and -variant=2 joins its value with an equals sign
  // where the others give it as the next word.
  auto line = Parse({"-scenario",     "1",       "-variant=2", "-seed",    "77", "-days", "5",  //
                     "-side0",        "player",  "--side1",    "computer",                      //
                     "-intelligence", "limited", "-balance",   "4",                             //
                     "-trace",        "t.jsonl", "-save",      "s.sav",                         //
                     "-json",         "-check",  "disk.atr"});
  ASSERT_TRUE(line) << line.error().message;
  const SimConfig& config = line->config;
  EXPECT_EQ(config.scenario, 1);
  EXPECT_EQ(config.variant, 2);
  EXPECT_EQ(config.seed, 77u);
  EXPECT_EQ(config.days, 5);
  EXPECT_EQ(config.options.AlliedCommander, sim::Commander::Player);
  EXPECT_EQ(config.options.GermanCommander, sim::Commander::Computer);
  EXPECT_EQ(config.options.Intelligence, sim::Intelligence::Limited);
  EXPECT_EQ(config.options.GameBalance, 4);
  EXPECT_EQ(config.traceFile, "t.jsonl");
  EXPECT_EQ(config.saveFile, "s.sav");
  EXPECT_TRUE(line->json);
  EXPECT_TRUE(config.checkInvariants);
  EXPECT_EQ(line->disk, "disk.atr");

  // -load needs a line of its own, because the line above names a scenario and a variant, which a
  // save rules out.
  auto loading = Parse({"-load", "l.sav", "disk.atr"});
  ASSERT_TRUE(loading) << loading.error().message;
  EXPECT_EQ(loading->config.loadFile, "l.sav");
}

TEST(SimCommandLine, DefaultsToAComputerGameOfTheFirstScenario) {
  auto line = Parse({"disk.atr"});
  ASSERT_TRUE(line) << line.error().message;
  // Options not given stay empty instead of taking a number, so they can be told from a choice;
  // with a save loaded, even a choice of 1 would be refused.
  EXPECT_FALSE(line->config.scenario);
  EXPECT_FALSE(line->config.variant);
  EXPECT_FALSE(line->config.days);
  EXPECT_EQ(line->config.options.AlliedCommander, sim::Commander::Computer);
  EXPECT_EQ(line->config.options.GermanCommander, sim::Commander::Computer);
  EXPECT_EQ(line->config.options.Intelligence, sim::Intelligence::Full);
  EXPECT_EQ(line->config.options.GameBalance, 2);
  EXPECT_FALSE(line->json);
}

TEST(SimCommandLine, RefusesBadLinesWithTheReason) {
  const std::string fromOne = "expected a number from 1, as the screen numbers the ";
  // Each expected text need only occur somewhere in the message. The cases -sc and --int=full show
  // that shortened option names are not accepted, and -days after the disk fails because no value
  // follows it.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"-balance", "5", "d"}, "invalid value \"5\" for -balance: expected a number from 0 to 4"},
      {{"-scenario", "x", "d"}, "invalid value \"x\" for -scenario: " + fromOne + "scenarios"},
      {{"-scenario", "0", "d"}, "invalid value \"0\" for -scenario: " + fromOne + "scenarios"},
      {{"-variant=-1", "d"}, "invalid value \"-1\" for -variant: " + fromOne + "variants"},
      {{"-days", "-1", "d"}, "invalid value \"-1\" for -days"},
      {{"-seed", "12a", "d"}, "invalid value \"12a\" for -seed"},
      {{"-side0", "human", "d"}, "expected computer or player"},
      {{"-intelligence", "some", "d"}, "expected full or limited"},
      {{"-colour", "d"}, "unknown option or missing value: -colour"},
      {{"-sc", "1", "d"}, "unknown option or missing value: -sc"},
      {{"--int=full", "d"}, "unknown option or missing value: --int=full"},
      {{"d", "-days"}, "unknown option or missing value: -days"},
      {{}, "expected exactly one game disk, got 0"},
      {{"a", "b"}, "expected exactly one game disk, got 2"},
      // A save decides its scenario and variant, whichever way round the options come.
      {{"-load", "s.sav", "-scenario", "1", "d"}, std::string(kChoiceWithSave)},
      {{"-variant=1", "-load", "s.sav", "d"}, std::string(kChoiceWithSave)},
  };
  for (const auto& [words, expected] : cases) {
    auto line = Parse(words);
    ASSERT_FALSE(line) << expected;
    EXPECT_NE(line.error().message.find(expected), std::string::npos) << line.error().message;
  }
}

// Runs of the open disk of game 2 (its games are the shortest to play).
class SimRunner : public ::testing::Test {
 protected:
  // The fixed seed and two computer sides make a run repeatable and free of player input. A failed
  // ASSERT here keeps the test body from running, so tests can rely on a filled disk.
  void SetUp() override {
    auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, 2);
    ASSERT_TRUE(files) << files.error().message;
    for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
    config.seed = 5;
    config.options.AlliedCommander = config.options.GermanCommander = sim::Commander::Computer;
    config.options.Intelligence = sim::Intelligence::Full;
  }

  // googletest makes a new fixture for each test, so changes to config and files in dir do not
  // reach the next one.
  testing::MemoryDisk disk;
  testing::TempDir dir;
  SimConfig config;
};

TEST_F(SimRunner, SameSeedWritesTheSameTrace) {
  config.days = 2;
  config.checkInvariants = true;
  config.traceFile = (dir.path() / "first.jsonl").string();
  auto first = RunSimulation(disk, config);
  ASSERT_TRUE(first) << first.error().message;
  config.traceFile = (dir.path() / "second.jsonl").string();
  auto second = RunSimulation(disk, config);
  ASSERT_TRUE(second) << second.error().message;

  EXPECT_EQ(first->daysElapsed, 2);
  EXPECT_FALSE(first->gameOver);
  EXPECT_GT(first->unitUpdates, 0);
  EXPECT_EQ(first->messages, second->messages);
  auto firstTrace = ReadHostFile(dir.path() / "first.jsonl");
  auto secondTrace = ReadHostFile(dir.path() / "second.jsonl");
  ASSERT_TRUE(firstTrace && secondTrace);
  // The trace holds one line for each message, so its newlines must add up to the summary's count.
  EXPECT_EQ(static_cast<int64_t>(std::count(firstTrace->begin(), firstTrace->end(), '\n')),
            first->messages);
  EXPECT_EQ(*firstTrace, *secondTrace);
}

TEST_F(SimRunner, ASavedGameLoadsAndPlaysToTheEnd) {
  config.scenario = 2;
  config.variant = 2;
  config.days = 3;
  config.saveFile = (dir.path() / "game.sav").string();
  auto saved = RunSimulation(disk, config);
  ASSERT_TRUE(saved) << saved.error().message;

  // The copy keeps the seed and the side options but drops what the save decides, the day limit,
  // so that play runs to the end, and the save path, so that the file being loaded is not written
  // again.
  SimConfig resumed = config;
  resumed.scenario.reset();  // the save names its scenario and variant
  resumed.variant.reset();
  resumed.days.reset();
  resumed.saveFile.clear();
  resumed.loadFile = config.saveFile;
  auto finished = RunSimulation(disk, resumed);
  ASSERT_TRUE(finished) << finished.error().message;
  EXPECT_EQ(finished->scenarioName, saved->scenarioName);
  EXPECT_EQ(finished->variantName, saved->variantName);
  EXPECT_TRUE(finished->gameOver);
  // Days count from the start of the scenario and not from the load, and losses carry over from
  // the save, so the resumed run can't report less than the saved one.
  EXPECT_GT(finished->daysElapsed, saved->daysElapsed);
  EXPECT_GE(finished->menLost[0], saved->menLost[0]);
  EXPECT_GE(finished->menLost[1], saved->menLost[1]);
}

// Scenarios and variants go by the numbers the screen's lists give them, from 1.
TEST_F(SimRunner, PlaysTheScenarioAndVariantOfTheScreensNumbers) {
  auto gameData = data::LoadGameData(disk);
  ASSERT_TRUE(gameData) << gameData.error().message;
  // With a limit of 0 days no play is needed; the summary still names the scenario and variant.
  config.days = 0;
  for (const auto& [scenarioNumber, variantNumber] :
       std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {1, 3}, {2, 2}}) {
    // The screen's number less one is the array index: the pair {1, 3} means Scenarios[0] and its
    // Variants[2].
    const data::Scenario& scenario = gameData->Scenarios[static_cast<size_t>(scenarioNumber - 1)];
    auto scenarioData = data::LoadScenarioData(disk, scenario.FilePrefix);
    ASSERT_TRUE(scenarioData) << scenarioData.error().message;
    config.scenario = scenarioNumber;
    config.variant = variantNumber;
    auto summary = RunSimulation(disk, config);
    ASSERT_TRUE(summary) << summary.error().message;
    EXPECT_EQ(summary->scenarioName, scenario.Name) << scenarioNumber;
    EXPECT_EQ(summary->variantName,
              scenarioData->Variants[static_cast<size_t>(variantNumber - 1)].Name)
        << scenarioNumber << "." << variantNumber;
  }
}

TEST_F(SimRunner, RefusesWhatItCannotPlay) {
  const auto garbage = dir.write("garbage.sav", std::vector<uint8_t>(40, 0xFF));
  struct Case {
    std::function<void(SimConfig&)> change;
    std::string expected;
    bool badChoice;  // the configuration's fault rather than a file's
  };
  // Where no scenario is set, the message for variant 0 speaks of scenario 1, the one taken by
  // default.
  const std::vector<Case> cases = {
      {[](SimConfig& c) { c.scenario = 3; },
       "there is no scenario 3 on the disk: its 2 scenarios are numbered 1 to 2", true},
      {[](SimConfig& c) { c.scenario = 0; }, "there is no scenario 0 on the disk", true},
      {[](SimConfig& c) {
         c.scenario = 2;
         c.variant = 4;
       },
       "there is no variant 4 of scenario 2: its 3 variants are numbered 1 to 3", true},
      {[](SimConfig& c) { c.variant = 0; }, "there is no variant 0 of scenario 1", true},
      {[&](SimConfig& c) {
         // The file is unreadable as a save, yet the expected error is the clash of choices: that
         // check comes first.
         c.loadFile = garbage.string();
         c.variant = 1;
       },
       std::string(kChoiceWithSave), true},
      {[&](SimConfig& c) { c.loadFile = garbage.string(); }, "cannot load save file", false},
      {[&](SimConfig& c) { c.loadFile = (dir.path() / "absent.sav").string(); },
       "cannot load save file", false},
      {[&](SimConfig& c) { c.traceFile = (dir.path() / "no" / "trace").string(); },
       "cannot create trace file", false},
  };
  for (const auto& [change, expected, badChoice] : cases) {
    SimConfig changed = config;
    change(changed);
    auto summary = RunSimulation(disk, changed);
    ASSERT_FALSE(summary) << expected;
    EXPECT_NE(summary.error().message.find(expected), std::string::npos) << summary.error().message;
    EXPECT_EQ(summary.error().badChoice, badChoice) << expected;
  }
}

// The program: a scenario or variant the disk does not have, or one named together with a save,
// is refused with status 2, as a bad option is; the numbers it takes are the screen's.
TEST_F(SimRunner, TheProgramTakesTheScreensNumbers) {
  const std::string program = std::string(HALVORN_BIN_DIR) + "/halvorn-sim";
  const std::string image = dir.write("game2.atr", disk.Image()).string();
  struct Case {
    std::string arguments;
    int status;
    std::string err;  // how standard error begins
  };
  // Status 2 marks a bad choice and status 1 a file that cannot be used. absent.sav gives 1 alone
  // but 2 beside -scenario, so the choice is judged before the file is missed. Variant 0 is
  // stopped by the parser and so has its wording, not the runner's.
  const Case cases[] = {
      {"-scenario 3 " + image, 2,
       "halvorn-sim: there is no scenario 3 on the disk: its 2 scenarios are numbered 1 to 2\n"},
      {"-scenario 2 -variant 4 " + image, 2,
       "halvorn-sim: there is no variant 4 of scenario 2: its 3 variants are numbered 1 to 3\n"},
      {"-variant 0 " + image, 2, "halvorn-sim: invalid value \"0\" for -variant: "},
      {"-load absent.sav -scenario 1 " + image, 2,
       "halvorn-sim: " + std::string(kChoiceWithSave) + "\n"},
      {"-load absent.sav " + image, 1, "halvorn-sim: cannot load save file absent.sav"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunCommand("", program, c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with(c.err)) << c.arguments << "\n" << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.arguments;
  }

  const Outcome played = RunCommand("", program, "-scenario 2 -variant 3 -days 0 -json " + image);
  ASSERT_EQ(played.status, 0) << played.err;
  auto gameData = data::LoadGameData(disk);
  ASSERT_TRUE(gameData);
  auto scenario = data::LoadScenarioData(disk, gameData->Scenarios[1].FilePrefix);
  ASSERT_TRUE(scenario);
  // parse throws if standard output holds anything besides the JSON summary.
  const auto summary = nlohmann::json::parse(played.out);
  // The names pass through AsciiText here, while the in-process test compares them as loaded.
  // Numbers 2 and 3 are the indexes 1 and 2.
  EXPECT_EQ(summary["scenario"], game::AsciiText(gameData->Scenarios[1].Name));
  EXPECT_EQ(summary["variant"], game::AsciiText(scenario->Variants[2].Name));
}

// Needs no disk: a summary with only two fields filled must still write all the listed keys, and
// the arrays keep their order.
TEST(SimReport, JsonSummaryHasTheDocumentedKeys) {
  game::GameSummary summary;
  summary.menLost = {10, 20};
  summary.results = {5, 2, 6};
  auto parsed = nlohmann::json::parse(game::SummaryJson(summary));
  for (const char* key :
       {"date", "daysElapsed", "menLost", "tanksLost", "citiesHeld", "criticalLocations",
        "winningSide", "advantage", "gameOver", "results", "messages", "unitUpdates", "seconds"}) {
    EXPECT_TRUE(parsed.contains(key)) << key;
  }
  EXPECT_EQ(parsed["menLost"], nlohmann::json({10, 20}));
  EXPECT_EQ(parsed["results"], nlohmann::json({5, 2, 6}));
}

}  // namespace
}  // namespace halvorn::simrun
