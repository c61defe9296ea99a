// The flashback, the overview map and the final result screen.
#include <gtest/gtest.h>

#include <optional>

#include "data/palette.h"
#include "support/golden_frame.h"
#include "support/main_screen_view.h"
#include "support/main_screen_world.h"
#include "support/open_disk_scenario.h"
#include "ui/main_screen/final_result.h"
#include "ui/main_screen/flashback.h"
#include "ui/map/overview_map.h"

namespace halvorn::ui {
namespace {

using data::kSide0;
using data::kSide1;
using platform::Key;
using platform::KeyEvent;
using testing::Pressed;
using testing::Text;

struct FlashbackWorld : testing::OpenDiskScenario {
  std::unique_ptr<MapView> view = testing::MainScreenView(*this);
  MessageBox box{0, 22, 336, 40, gameData->Sprites.GameFont};
  sim::FlashbackHistory history;
  platform::Image screen{336, 240};

  std::string Header() const { return Text(box.Row(0)).substr(0, 18); }
};

TEST(FlashbackScreen, StepsThroughTheRecordedDaysOnly) {
  FlashbackWorld world;
  world.history.resize(3);
  Flashback flashback(*world.view, world.box, world.history);
  EXPECT_EQ(Text(world.box.Row(3)).substr(0, 21), "   F4  RETURN TO GAME");
  EXPECT_FALSE(flashback.Update(Pressed({Key::F3})));
  EXPECT_EQ(flashback.Day(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(flashback.Update(Pressed({Key::F2})));
  EXPECT_EQ(flashback.Day(), 2);
  flashback.Draw(world.screen);
  EXPECT_EQ(world.Header(), "  FLASHBACK: DAY 3");
  EXPECT_FALSE(flashback.Update(Pressed({Key::F3})));
  EXPECT_FALSE(flashback.Update(Pressed({Key::F2, Key::F3})));  // F2 wins
  EXPECT_EQ(flashback.Day(), 2);
  EXPECT_TRUE(flashback.Update(Pressed({Key::Escape})));
}

TEST(FlashbackScreen, WithoutRecordedDaysStaysOnDayOne) {
  FlashbackWorld world;
  Flashback flashback(*world.view, world.box, world.history);
  EXPECT_FALSE(flashback.Update(Pressed({Key::F2})));
  flashback.Draw(world.screen);
  EXPECT_EQ(world.Header(), "  FLASHBACK: DAY 1");
  EXPECT_TRUE(flashback.Update(Pressed({Key::F4})));
}

TEST(OverviewMap, DotsBrightenSideBySide) {
  testing::OpenDiskScenario world;
  data::Unit& unit = world.scenario->Units[kSide1][0];
  unit.XY = {20, 7};  // map tile (10, 7)
  OverviewMap overview(*world.gameData->Map, world.scenario->Units, *world.gameData->Generic,
                       world.scenario->Data, [&](const data::Unit& u) { return &u == &unit; });
  EXPECT_EQ(overview.Luminance(kSide0), 0);
  EXPECT_EQ(overview.Luminance(kSide1), 11);
  for (int i = 0; i < 43; ++i) overview.Update();
  EXPECT_EQ(overview.Luminance(kSide0), 11);
  EXPECT_EQ(overview.Luminance(kSide1), 10);
  platform::Image screen(64, 64);
  // The view's frame and the cursor beyond this small screen.
  const OverviewMap::Marks away{{100, 100, 110, 110}, {120, 120}};
  overview.Draw(screen, {}, away);
  const int hue = static_cast<int>(world.scenario->Data.SideColor[1] & 15) * 16;
  EXPECT_EQ(screen.At(10, 7), data::PaletteColor(hue + 10));
  overview.Update();  // cycle 0 again: the dot stays, now at full luminance
  overview.Draw(screen, {}, away);
  EXPECT_EQ(screen.At(10, 7), data::PaletteColor(hue + 11));
  // Every other pixel is water or land.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (x == 10 && y == 7) continue;
      const Color c = screen.At(x, y);
      ASSERT_TRUE(c == data::PaletteColor(14) || c == data::PaletteColor(134)) << x << " " << y;
    }
  }
}

// The map view's tiles framed just outside them, and the cursor's tile blinking; a point on the
// drawn overview names its tile.
TEST(OverviewMap, MarksTheViewAndTheCursor) {
  testing::OpenDiskScenario world;
  OverviewMap overview(*world.gameData->Map, world.scenario->Units, *world.gameData->Generic,
                       world.scenario->Data, [](const data::Unit&) { return false; });
  const platform::DrawOptions placement{.scaleX = 4, .scaleY = 2, .translateX = 8, .translateY = 4};
  const OverviewMap::Marks marks{{2, 3, 5, 6}, {10, 12}};
  const Color black = data::PaletteColor(data::kColorBlack);
  platform::Image screen(128, 64);
  overview.Draw(screen, placement, marks);
  // Tiles 2..5 across are pixels 16..31, rows 3..6 are pixels 10..17.
  for (auto [x, y] : {std::pair{15, 9}, {32, 9}, {15, 18}, {32, 18}, {20, 9}, {15, 12}}) {
    EXPECT_EQ(screen.At(x, y), black) << x << "," << y;
  }
  EXPECT_NE(screen.At(16, 10), black);
  EXPECT_EQ(screen.At(48, 28), black);  // tile (10, 12), first pixel
  EXPECT_EQ(screen.At(51, 29), black);  // and last
  for (int i = 0; i < 11; ++i) overview.Update();
  overview.Draw(screen, placement, marks);
  EXPECT_NE(screen.At(48, 28), black);  // the blink's other half
  EXPECT_EQ(overview.TileAt({51, 29}, placement), (data::MapCoords{10, 12}));
  EXPECT_EQ(overview.TileAt({8, 4}, placement), (data::MapCoords{0, 0}));
}

TEST(FinalResult, ShowsTheResultAndStartsANewGameOnEnter) {
  testing::OpenDiskScenario world;
  int restarts = 0;
  FinalResult screen(9, 2, 5, "", world.gameData->Sprites.IntroFont, [&] { ++restarts; });
  ASSERT_EQ(screen.Text().size(), 5u);
  EXPECT_EQ(Text(screen.Text()[2]).substr(0, 27), "FINAL RESULT: TOTAL VICTORY");
  EXPECT_EQ(Text(screen.Text()[3]).substr(0, 18), "PLAY BALANCE: FAIR");
  EXPECT_EQ(Text(screen.Text()[4]).substr(0, 32), "YOUR RANK:    LIEUTENANT-COLONEL");
  ASSERT_TRUE(screen.Update(Pressed({Key::Space})));
  EXPECT_EQ(restarts, 0);
  ASSERT_TRUE(screen.Update(Pressed({Key::Enter})));
  EXPECT_EQ(restarts, 1);
  // A pad's press puts its button in the prompt, a key the keyboard's back; a click anywhere
  // or a tap starts a new game too.
  platform::Input input;
  input.Apply(platform::PadEvent{platform::PadControl::X, true});
  input.Tick();
  ASSERT_TRUE(screen.Update(input));
  EXPECT_EQ(Text(screen.Text()[0]).substr(0, 11), "PRESS START");
  ASSERT_TRUE(screen.Update(Pressed({Key::Space})));
  EXPECT_EQ(Text(screen.Text()[0]).substr(0, 12), "PRESS ENTER ");
  input.Apply(platform::CursorEvent{{300, 220}});
  input.Apply(platform::MouseButtonEvent{true});
  input.Apply(platform::MouseButtonEvent{false});
  input.Tick();
  input.Tick();
  ASSERT_TRUE(screen.Update(input));
  EXPECT_EQ(restarts, 2);
  input.Apply(platform::TouchEvent{4, {10, 10}, true});
  input.Tick();
  ASSERT_TRUE(screen.Update(input));
  EXPECT_EQ(restarts, 3);
  // A rank below the table reads as the lowest.
  FinalResult low(0, 4, -3, "", world.gameData->Sprites.IntroFont, [] {});
  EXPECT_EQ(Text(low.Text()[4]).substr(0, 21), "YOUR RANK:    PRIVATE");
  // With two players, the side the result is for on a line above it.
  FinalResult sided(9, 2, 5, "GERMAN", world.gameData->Sprites.IntroFont, [] {});
  ASSERT_EQ(sided.Text().size(), 6u);
  EXPECT_EQ(Text(sided.Text()[2]).substr(0, 20), "PLAYER:       GERMAN");
  EXPECT_EQ(Text(sided.Text()[3]).substr(0, 27), "FINAL RESULT: TOTAL VICTORY");
}

// On the main screen: O shows the overview until any key, B the flashback until F4; both hold
// the game and give the units back afterwards.
TEST(MainScreenViews, OverviewAndFlashbackHoldTheGame) {
  testing::MainScreenWorld world;
  ASSERT_TRUE(world.Press(Key::O));
  EXPECT_TRUE(world.screen->HasOverviewMap());
  for (int tick = 0; tick < 300; ++tick) ASSERT_TRUE(world.Tick());
  EXPECT_EQ(world.Status().find_first_not_of(' '), std::string::npos);
  EXPECT_TRUE(testing::MatchesGolden(world.Frame(), "main_screen_overview"));
  ASSERT_TRUE(world.Press(Key::ShiftLeft));
  EXPECT_FALSE(world.screen->HasOverviewMap());
  // Any key closes it: punctuation, the keypad, the editing and lock keys too.
  for (Key key : {Key::Semicolon, Key::Backquote, Key::Numpad5, Key::NumpadAdd, Key::Insert,
                  Key::PageDown, Key::CapsLock, Key::MetaLeft}) {
    ASSERT_TRUE(world.Press(Key::O));
    ASSERT_TRUE(world.screen->HasOverviewMap());
    ASSERT_TRUE(world.Press(key));
    EXPECT_FALSE(world.screen->HasOverviewMap()) << platform::KeyName(key);
  }

  ASSERT_TRUE(world.Press(Key::B));
  EXPECT_TRUE(world.screen->HasFlashback());
  EXPECT_EQ(world.Row(0).substr(0, 18), "  FLASHBACK: DAY 1");
  ASSERT_TRUE(world.Press(Key::F4));
  EXPECT_FALSE(world.screen->HasFlashback());
  EXPECT_EQ(world.Row(0).find_first_not_of(' '), std::string::npos);
  EXPECT_TRUE(world.TickUntil([&] { return world.Status().find_first_not_of(' ') == 2; }, 500));
}

}  // namespace
}  // namespace halvorn::ui
