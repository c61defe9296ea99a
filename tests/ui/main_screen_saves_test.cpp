// Saving and loading on the main screen, into a home folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/host_file.h"
#include "game/save_file.h"
#include "mkdisk/disk.h"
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

// Opens a dialog with its key and waits until it shows (commands wait for animations).
void Open(MainScreenWorld& world, Key key) {
  ASSERT_TRUE(world.Press(key));
  ASSERT_TRUE(world.TickUntil(
      [&] { return world.screen->HasInputBox() || world.screen->HasListBox(); }, 1'000));
}

void SaveAs(MainScreenWorld& world, const std::string& name) {
  Open(world, Key::S);
  for (char c : name) {
    ASSERT_TRUE(world.Press(c == '-' ? Key::Minus
                                     : static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'))));
  }
  ASSERT_TRUE(world.Press(Key::Enter));
  ASSERT_FALSE(world.screen->HasInputBox());
}

// Loads the first save of the list.
void LoadFirst(MainScreenWorld& world) {
  Open(world, Key::L);
  ASSERT_TRUE(world.Press(Key::Enter));
  ASSERT_FALSE(world.screen->HasListBox());
}

std::vector<uint8_t> Take(const std::filesystem::path& path) {
  auto bytes = ReadHostFile(path);
  std::filesystem::remove(path);
  return bytes.value_or(std::vector<uint8_t>{});
}

// A game saved, the program quit and started again: the loaded game is the saved one, and
// saving it again gives the same bytes.
TEST(MainScreenSaves, ASavedGameLoadsAsItWasSavedAfterARestart) {
  ScopedHome home;
  std::vector<uint8_t> saved;
  std::string savedClock;
  {
    MainScreenWorld world;
    for (int tick = 0; tick < 3'000; ++tick) ASSERT_TRUE(world.Tick());
    savedClock = world.Status();
    SaveAs(world, "ALPHA");
    EXPECT_EQ(world.Row(2).substr(23, 5), "ALPHA");
    EXPECT_EQ(world.Row(4).substr(0, 11), "  COMPLETED");
    saved = ReadHostFile(home.Saves() / "ALPHA.sav").value_or(std::vector<uint8_t>{});
    // The layout halvorn-sim writes and reads.
    std::vector<uint8_t> expected;
    ASSERT_TRUE(game::WriteSaveFile({"DDAY", 0, data::kSide0}, world.options, world.screen->State(),
                                    expected));
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(std::filesystem::status(home.Saves()).permissions(),
              std::filesystem::perms::owner_all);
    ASSERT_EQ(world.Tick({Key::ControlLeft, Key::Q}), platform::Flow::Quit);
  }
  MainScreenWorld world;
  for (int tick = 0; tick < 200; ++tick) ASSERT_TRUE(world.Tick());
  ASSERT_NE(world.Status(), savedClock);
  LoadFirst(world);
  EXPECT_EQ(world.Row(3).substr(0, 11), "  COMPLETED");
  EXPECT_EQ(world.Status(), savedClock);  // the loaded game's clock at once
  EXPECT_EQ(world.Row(4).substr(0, 23), "  PRESS \"T\" TO CONTINUE");
  SaveAs(world, "BETA");
  EXPECT_EQ(ReadHostFile(home.Saves() / "BETA.sav"), saved);
  // T shows the units and the game goes on from the loaded clock.
  ASSERT_TRUE(world.Press(Key::T));
  const std::string clock = world.Status();
  EXPECT_TRUE(world.TickUntil([&] { return world.Status() != clock; }, 5'000));
}

// The game and halvorn-sim read each other's saves.
TEST(MainScreenSaves, SavesOfHalvornSimLoadInTheGameAndTheOtherWayRound) {
  ScopedHome home;
  testing::MemoryDisk disk;
  auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, 0);
  ASSERT_TRUE(files);
  for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
  std::filesystem::create_directories(home.Saves());
  simrun::SimConfig config;
  config.days = 2;
  config.saveFile = home.Saves() / "SIM.sav";
  ASSERT_TRUE(simrun::RunSimulation(disk, config));

  MainScreenWorld world;
  LoadFirst(world);
  EXPECT_EQ(world.Row(3).substr(0, 11), "  COMPLETED");
  SaveAs(world, "GAME");
  config.saveFile.clear();
  config.loadFile = home.Saves() / "GAME.sav";
  config.days = 1;
  EXPECT_TRUE(simrun::RunSimulation(disk, config));
}

// Each damaged save is refused with its message, and the game stays exactly as it was; bytes
// after the game are loaded, with a warning in view.
TEST(MainScreenSaves, DamagedSavesLeaveTheGameAsItWas) {
  ScopedHome home;
  MainScreenWorld world;
  for (int tick = 0; tick < 1'000; ++tick) ASSERT_TRUE(world.Tick());
  SaveAs(world, "GOOD");
  const std::vector<uint8_t> good = Take(home.Saves() / "GOOD.sav");
  // Frozen, the game stands still between the saves that compare it.
  ASSERT_TRUE(world.Press(Key::F));
  ASSERT_GT(good.size(), 100u);
  const auto cut = [&](size_t size) {
    return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(size));
  };
  std::vector<uint8_t> otherIndex = good;
  otherIndex[5] = 1;  // DDAY, a zero byte, then the index
  std::vector<uint8_t> surplus = good;
  surplus.push_back(0);
  std::vector<uint8_t> oversized = good;
  oversized.resize(game::kMaxSaveFileSize + 1);
  std::vector<uint8_t> badSide = good;
  badSide[6] = 2;  // DDAY, a zero byte, the index, then the side
  std::vector<uint8_t> badBalance = good;
  badBalance[11] = 5;  // DDAY, zero, index, side, then the options: the balance is the fifth
  // Side 0's last unit, after the seven header and six option bytes: out of the game, due in a
  // half-day, off the map.
  std::vector<uint8_t> arrivesOffTheMap = good;
  const size_t lastUnit = 7 + 6 + 63 * 16;
  arrivesOffTheMap[lastUnit] = 0;
  arrivesOffTheMap[lastUnit + 1] = 255;
  arrivesOffTheMap[lastUnit + 11] = 1;
  struct Case {
    std::vector<uint8_t> bytes;
    std::string row4;
    std::string logged;  // the reason in the log
  };
  const Case cases[] = {
      {cut(3), "  DISK ERROR: 3", "cannot load BAD (EOF)"},
      {cut(5), "  DISK ERROR: 4", "cannot load BAD (EOF)"},
      {cut(6), "  DISK ERROR: 5", "cannot load BAD (EOF)"},
      {badSide, "  DISK ERROR: 5", "cannot load BAD (saved player side 2 is not 0 or 1)"},
      {cut(9), "  DISK ERROR: 6", "cannot load BAD (unexpected EOF)"},
      {cut(good.size() / 2), "  DISK ERROR: 7", "cannot load BAD ("},
      {cut(good.size() - 1), "  DISK ERROR: 7", "cannot load BAD (unexpected EOF)"},
      {otherIndex, "  WARNING:   SCENARIO MISMATCH", ""},
      {badBalance, "  DISK ERROR: 6", "cannot load BAD ("},
      {oversized, "  DISK ERROR: 8", "cannot load BAD (longer than any save)"},
      {arrivesOffTheMap, "  DISK ERROR: 7",
       "cannot load BAD (saved unit 63 of side 0 stands off the map at (255, "},
  };
  for (const Case& c : cases) {
    SaveAs(world, "BEFORE");
    const std::vector<uint8_t> before = Take(home.Saves() / "BEFORE.sav");
    ASSERT_TRUE(WriteHostFile(home.Saves() / "BAD.sav", c.bytes));
    ::testing::internal::CaptureStderr();
    LoadFirst(world);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(world.Row(4).substr(0, c.row4.size()), c.row4);
    if (c.logged.empty()) {
      EXPECT_EQ(log, "") << c.row4;
    } else {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    std::filesystem::remove(home.Saves() / "BAD.sav");
    SaveAs(world, "AFTER");
    EXPECT_EQ(Take(home.Saves() / "AFTER.sav"), before) << c.row4;
  }
  ASSERT_TRUE(WriteHostFile(home.Saves() / "LONG.sav", surplus));
  LoadFirst(world);
  EXPECT_EQ(world.Row(0).substr(0, 15), "  DISK ERROR: 8");
  EXPECT_EQ(world.Row(3).substr(0, 11), "  COMPLETED");
}

TEST(MainScreenSaves, DialogsWithNothingToLoadOrNowhereToSave) {
  ScopedHome home;
  MainScreenWorld world;
  ASSERT_TRUE(world.Press(Key::L));  // no folder yet
  EXPECT_EQ(world.Row(1).substr(0, 20), "  NO SAVEFILES FOUND");
  std::filesystem::create_directories(home.Saves() / "FOLDER.sav");
  ASSERT_TRUE(WriteHostFile(home.Saves() / "NOTES.txt", std::vector<uint8_t>{1}));
  ASSERT_TRUE(world.Press(Key::L));
  EXPECT_EQ(world.Row(1).substr(0, 20), "  NO SAVEFILES FOUND");

  // Escape: nothing saved, the box cleared.
  Open(world, Key::S);
  ASSERT_TRUE(world.Press(Key::Escape));
  EXPECT_FALSE(world.screen->HasInputBox());
  EXPECT_EQ(world.Row(1).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(saves::ListSaveFiles(home.Saves()), std::vector<std::string>{});

  // A file where the folder should be.
  std::filesystem::remove_all(home.Home() / ".halvorn");
  ASSERT_TRUE(WriteHostFile(home.Home() / ".halvorn", std::vector<uint8_t>{1}));
  SaveAs(world, "X");
  EXPECT_EQ(world.Row(4).substr(0, 15), "  DISK ERROR: 2");
  ::unsetenv("HOME");  // a game started without a home folder
  MainScreenWorld homeless;
  SaveAs(homeless, "X");
  EXPECT_EQ(homeless.Row(4).substr(0, 15), "  DISK ERROR: 1");
}

}  // namespace
}  // namespace halvorn::ui
