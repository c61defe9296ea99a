// The game saves itself as AUTOSAVE at every midnight and when the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/host_file.h"
#include "mkdisk/disk.h"
#include "saves/folder_save_store.h"
#include "saves/save_files.h"
#include "sim_runner.h"
#include "support/main_screen_world.h"
#include "support/memory_disk.h"
#include "support/scoped_home.h"

namespace halvorn::ui {
namespace {

using platform::Key;
using testing::MainScreenWorld;
using testing::ScopedHome;

std::filesystem::path Autosave(const ScopedHome& home) {
  return home.Saves() / "AUTOSAVE.sav";
}

// Plays with turbo on until the game has passed `days` midnights and their events: the
// midnight's autosave is made once they are over.
void PlayDays(MainScreenWorld& world, int64_t days) {
  ASSERT_TRUE(world.Press(Key::F12));
  ASSERT_TRUE(world.TickUntil([&] {
    return world.screen->State().DaysElapsed() >= days && world.screen->State().IsResumable();
  }));
}

// A save halvorn-sim loads and plays on for a day from the save's own date.
void ExpectPlaysOn(const std::filesystem::path& save, int64_t daysElapsed) {
  testing::MemoryDisk disk;
  auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, 0);
  ASSERT_TRUE(files);
  for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
  simrun::SimConfig config;
  config.loadFile = save;
  config.days = daysElapsed + 1;
  auto summary = simrun::RunSimulation(disk, config);
  ASSERT_TRUE(summary) << summary.error().message;
  EXPECT_EQ(summary->daysElapsed, daysElapsed + 1);
}

TEST(Autosave, AtMidnightTheGameIsSavedAndTheSaveLoadsAndGoesOn) {
  ScopedHome home;
  std::filesystem::create_directories(home.Saves());
  ASSERT_TRUE(WriteHostFile(Autosave(home), std::vector<uint8_t>{1}));  // a player's own
  int64_t days = 0;
  {
    MainScreenWorld world;
    PlayDays(world, 1);
    days = world.screen->State().DaysElapsed();
  }  // the store writes what it was handed before it goes
  ASSERT_EQ(days, 1);
  ExpectPlaysOn(Autosave(home), days);
}

TEST(Autosave, EndingTheProgramSavesTheGameAsItStands) {
  ScopedHome home;
  {
    MainScreenWorld world;
    for (int tick = 0; tick < 1'500; ++tick) ASSERT_TRUE(world.Tick());
    // A save of the player's own, made in the same moment, holds the same bytes.
    ASSERT_TRUE(world.Press(Key::S));
    ASSERT_TRUE(world.TickUntil([&] { return world.screen->HasInputBox(); }, 1'000));
    for (Key key : {Key::N, Key::O, Key::W, Key::Enter}) ASSERT_TRUE(world.Press(key));
    world.screen->Exit();
  }  // the store writes what it was handed before it goes
  auto own = ReadHostFile(home.Saves() / "NOW.sav");
  ASSERT_TRUE(own);
  EXPECT_EQ(ReadHostFile(Autosave(home)), own);
  ExpectPlaysOn(Autosave(home), 0);
}

TEST(Autosave, AFailingAutosaveIsLoggedAndTheGameGoesOn) {
  ScopedHome home;
  ASSERT_TRUE(
      WriteHostFile(home.Home() / ".halvorn", std::vector<uint8_t>{1}));  // no folder can be made
  ::testing::internal::CaptureStderr();
  {
    MainScreenWorld world;
    PlayDays(world, 2);
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;  // a line for each midnight
  EXPECT_NE(log.find("cannot autosave to " + Autosave(home).string()), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(Autosave(home)));
}

// The day a save file was written on: the days elapsed in its state record, after the header
// of DDAY (seven bytes), the options, the units, the cities and the rules image.
int64_t SavedDay(const std::vector<uint8_t>& save) {
  const size_t cities = 7 + 6 + 2048;
  return save.at(cities + 1 + save.at(cities) + 255 + 6);
}

TEST(Autosave, TheLastThreeAutosavesAreKeptTheNewestWithoutAMinusSign) {
  ScopedHome home;
  {
    MainScreenWorld world;
    PlayDays(world, 4);
  }
  const std::pair<const char*, int64_t> expected[] = {
      {"AUTOSAVE.sav", 4}, {"AUTOSAV-.sav", 3}, {"AUTOSA--.sav", 2}};
  for (const auto& [name, day] : expected) {
    auto save = ReadHostFile(home.Saves() / name);
    ASSERT_TRUE(save) << name;
    EXPECT_EQ(SavedDay(*save), day) << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Saves()),
                          std::filesystem::directory_iterator()),
            3);
}

TEST(Autosave, AListOrAReadRightAfterAnAutosaveSeesIt) {
  ScopedHome home;
  saves::FolderSaveStore store(saves::PlayerSavesRoot());
  for (uint8_t round = 0; round < 20; ++round) {
    const std::vector<uint8_t> bytes(4096, round);
    store.Autosave("DDAY", bytes);
    EXPECT_EQ(store.List("DDAY").size(), std::min<size_t>(round + 1, 3));
    EXPECT_EQ(store.Read("DDAY", "AUTOSAVE"), bytes);
  }
}

}  // namespace
}  // namespace halvorn::ui
