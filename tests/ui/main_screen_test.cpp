#include "ui/main_screen/main_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/palette.h"
#include "support/golden_frame.h"
#include "support/main_screen_world.h"

namespace halvorn::ui {
namespace {

using platform::Key;
using testing::MainScreenWorld;

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.starts_with(prefix);
}

TEST(MainScreen, WaitsAHundredTicksBeforeTheFirstMessage) {
  MainScreenWorld world;
  EXPECT_EQ(world.Row(1).substr(12, 19), "PREPARE FOR BATTLE!");
  for (int tick = 0; tick < 100; ++tick) ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.Status().find_first_not_of(' '), std::string::npos);
  ASSERT_TRUE(world.Tick());  // the first message: the game is set up
  EXPECT_EQ(world.Status().substr(0, 32), "  6:00 AM MAY, 24 1944  CLOUDY  ");
  EXPECT_TRUE(testing::MatchesGolden(world.Frame(), "main_screen_start"));
}

// The frame of border tiles around the scenario's area leaves every position off the map
// alone: on odd rows, one tile short, the right border would otherwise land on the next row.
TEST(MainScreen, FramesTheAreaOnlyOnTheMap) {
  std::vector<uint8_t> before;
  MainScreenWorld world(0, [&](MainScreenWorld& w) {
    data::Scenario& s = w.gameData->Scenarios[0];
    s.MinX = 5;
    s.MaxX = 62;
    s.MinY = 10;
    s.MaxY = 20;
    before = w.gameData->Map->Tiles;
  });
  const data::Map& map = *world.gameData->Map;
  EXPECT_EQ(map.GetTile({4, 9}), 12);
  EXPECT_EQ(map.GetTile({62, 21}), 12);
  EXPECT_EQ(map.GetTile({4, 15}), 10);
  EXPECT_EQ(map.GetTile({63, 14}), 12);
  for (int64_t y = 11; y <= 21; y += 2) {
    EXPECT_EQ(map.GetTile({0, y + 1}), before[static_cast<size_t>(map.CoordsToIndex({0, y + 1}))])
        << "row " << y + 1;
  }
}

TEST(MainScreen, TheMessageBoxTakesTheHueOfTheSideColour) {
  // Only the low four bits of the side colour count.
  MainScreenWorld world(0, [](MainScreenWorld& w) { w.scenario->Data.SideColor[0] = 0x3B; });
  EXPECT_EQ(world.Frame().At(0, 0), data::PaletteColor(0xB0 + 10));
  EXPECT_EQ(world.Frame().At(0, 22), data::PaletteColor(0xB0 + 12));
}

TEST(MainScreen, ControlQQuitsWhereverTheGameIs) {
  const std::function<bool(MainScreenWorld&)> moments[] = {
      [](MainScreenWorld&) { return true; },  // the first tick
      [](MainScreenWorld& w) {
        for (int tick = 0; tick < 500; ++tick) {
          if (!w.Tick()) return false;
        }
        return true;
      },
      [](MainScreenWorld& w) {
        return w.Tick({Key::F12}) && w.TickUntil([&] { return w.screen->IsGameOver(); });
      },
  };
  for (const auto& reach : moments) {
    MainScreenWorld world;
    ASSERT_TRUE(reach(world));
    auto quit = world.Tick({Key::ControlLeft, Key::Q});
    EXPECT_EQ(quit, platform::Flow::Quit);
    world.screen.reset();  // ends the simulation task, wherever it waits
  }
}

// In turbo mode on each open disk the game runs to its end; '?' then hands over the result.
// Along the way every message shown comes from a unit of the player's side.
TEST(MainScreen, TurboRunsTheGameToItsEnd) {
  for (data::Game game : {0, 1, 2}) {
    MainScreenWorld world(game);
    const auto& playerUnits = world.scenario->Units[world.screen->PlayerSide()];
    ASSERT_TRUE(world.Tick({Key::F12}));
    bool nightFell = false, reported = false;
    const bool ended = world.TickUntil([&] {
      nightFell |= world.screen->State().IsNight();
      reported |= world.Row(0).find("STATUS REPORT") != std::string::npos;
      if (world.Row(0) == "  MESSAGE FROM ...") {
        const std::string sender = world.Row(1).substr(2);
        bool known = false;
        for (const data::Unit& unit : playerUnits) {
          known |= sender.starts_with(unit.FullName() + ":");
        }
        EXPECT_TRUE(known) << "game " << game << ": " << sender;
      }
      return world.screen->IsGameOver();
    });
    ASSERT_TRUE(ended) << "game " << game;
    EXPECT_TRUE(nightFell) << "game " << game;
    EXPECT_TRUE(reported) << "game " << game;
    EXPECT_EQ(world.Status().substr(0, 35), "  GAME OVER, PRESS '?' FOR RESULTS.");
    for (int tick = 0; tick < 100; ++tick) ASSERT_TRUE(world.Tick());
    EXPECT_FALSE(world.result);
    ASSERT_TRUE(world.Tick({Key::ShiftLeft, Key::Slash}));
    EXPECT_EQ(world.result, world.screen->State().FinalResults(world.screen->PlayerSide()));
    if (game == 0) {
      EXPECT_TRUE(testing::MatchesGolden(world.Frame(), "main_screen_game_over"));
    }
  }
}

// The main moments of a game on screen, in turbo mode up to them.
TEST(MainScreen, MainMomentsOnScreen) {
  MainScreenWorld world;
  ASSERT_TRUE(world.Tick({Key::F12}));
  ASSERT_TRUE(world.TickUntil([&] { return !world.screen->View().ShownIcons().empty(); }));
  EXPECT_EQ(world.Row(0).substr(0, 20), "  MESSAGE FROM ...  ");
  EXPECT_TRUE(testing::MatchesGolden(world.Frame(), "main_screen_unit_message"));

  ASSERT_TRUE(world.TickUntil([&] { return StartsWith(world.Row(0), "  STATUS REPORT"); }));
  EXPECT_EQ(world.screen->State().Hour(), 18);
  EXPECT_TRUE(testing::MatchesGolden(world.Frame(), "main_screen_status_report"));

  ASSERT_TRUE(world.TickUntil([&] { return world.screen->State().IsNight(); }));
  EXPECT_TRUE(testing::MatchesGolden(world.Frame(), "main_screen_night"));

  ASSERT_TRUE(
      world.TickUntil([&] { return world.Row(2).find(" DAYS REMAINING.") != std::string::npos; }));
  EXPECT_TRUE(StartsWith(world.Row(3), "  SUPPLY LEVEL: "));
  EXPECT_TRUE(testing::MatchesGolden(world.Frame(), "main_screen_daily_report"));

  // The flashback of the first day: the units where they stood at its end.
  ASSERT_TRUE(world.Press(Key::B));
  ASSERT_TRUE(world.screen->HasFlashback());
  EXPECT_EQ(world.screen->State().Flashback().size(), 1u);
  EXPECT_TRUE(testing::MatchesGolden(world.Frame(), "main_screen_flashback"));
}

}  // namespace
}  // namespace halvorn::ui
