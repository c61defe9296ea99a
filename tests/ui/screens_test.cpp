#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/palette.h"
#include "mkdisk/disk.h"
#include "platform/headless_loop.h"
#include "support/golden_frame.h"
#include "support/headless_script.h"
#include "support/memory_disk.h"
#include "ui/intro/game.h"
#include "ui/intro/option_selection.h"
#include "ui/intro/selection_screen.h"
#include "ui/intro/variant_pick.h"

namespace halvorn::ui {
namespace {

using platform::HeadlessLoop;
using platform::InputEvent;
using platform::Key;
using platform::KeyEvent;
using testing::Click;
using testing::Headless;
using testing::kInk;
using testing::OpenDisk;
using testing::StepUntilPixel;
using testing::Tap;

TEST(ScreenFlow, FromTheDiskToTheMainScreenByKeyboardAndMouse) {
  testing::MemoryDisk disk = OpenDisk(0);
  testing::HomeSaves saves;
  Game game(disk, 5, Headless(saves));
  HeadlessLoop loop(game);
  // The scenario list: the S of the title at (16, 32) has ink in its top row at (18, 32).
  ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));
  ASSERT_TRUE(loop.Step());  // one more frame: the new screen's first update
  EXPECT_TRUE(testing::MatchesGolden(loop.Screen(), "scenario_selection"));

  ASSERT_TRUE(loop.Step(Tap(Key::Digit1)));  // down in this tick, released in the next
  ASSERT_TRUE(loop.Step());
  ASSERT_TRUE(StepUntilPixel(loop, 16, 32, kInk));  // the V of the variant list's title
  ASSERT_TRUE(loop.Step());
  EXPECT_TRUE(testing::MatchesGolden(loop.Screen(), "variant_selection"));

  ASSERT_TRUE(loop.Step(Click(40, 51)));  // inside the first entry's button
  ASSERT_TRUE(loop.Step());
  ASSERT_TRUE(loop.Step());
  EXPECT_TRUE(testing::MatchesGolden(loop.Screen(), "option_selection"));

  for (Key key : {Key::ArrowDown, Key::ArrowRight, Key::ArrowDown, Key::ArrowDown, Key::ArrowDown,
                  Key::ArrowLeft, Key::Enter}) {
    ASSERT_TRUE(loop.Step(Tap(key)));
    ASSERT_TRUE(loop.Step());
  }
  ASSERT_TRUE(loop.Step());
  EXPECT_TRUE(testing::MatchesGolden(loop.Screen(), "main_screen_first_frame"));
}

// Broken copies of the open disk: the first failing loading step ends the loop with its message.
TEST(ScreenFlow, ALoadingFailureEndsTheGameWithItsMessage) {
  struct Case {
    const char* removed;
    std::string message;
  };
  const Case cases[] = {
      {"HEXES.DTA", "error loading hexes, cannot read HEXES.DTA file (file does not exist)"},
      {"DDAY.UNI", "cannot read units file DDAY.UNI (file does not exist)"},
  };
  for (const Case& c : cases) {
    testing::MemoryDisk disk = OpenDisk(0);
    disk.Remove(c.removed);
    testing::HomeSaves saves;
    Game game(disk, 5, Headless(saves));
    HeadlessLoop loop(game);
    // The first scenario is chosen as soon as the list shows.
    const auto stepped = testing::StepUntil(
        loop, [](const platform::Image&) { return false; }, "loading failure",
        [](int step) { return step % 10 == 0 ? Tap(Key::Digit1) : std::vector<InputEvent>{}; });
    ASSERT_FALSE(stepped) << c.removed;
    EXPECT_EQ(stepped.error().message, c.message);
  }
}

TEST(PickVariant, GameTwoPicksAtRandomForTwoEntries) {
  Random rand(3);
  std::vector<int> picks;
  for (int i = 0; i < 60; ++i) picks.push_back(PickVariant(2, 2, 4, rand));
  EXPECT_EQ(std::ranges::min(picks), 1);
  EXPECT_EQ(std::ranges::max(picks), 3);
  for (int i = 0; i < 60; ++i) picks.push_back(PickVariant(2, 3, 7, rand));
  EXPECT_EQ(std::ranges::max(picks), 6);
  EXPECT_EQ(PickVariant(2, 1, 4, rand), 4);
  EXPECT_EQ(PickVariant(2, 2, 3, rand), 3);
  EXPECT_EQ(PickVariant(0, 2, 4, rand), 4);
  EXPECT_EQ(PickVariant(1, 3, 7, rand), 7);
}

// Screens of the open disk's intro font, fed the events of one tick at a time.
class IntroScreen : public ::testing::Test {
 protected:
  IntroScreen() : disk(OpenDisk(0)), gameData(*data::LoadGameData(disk)) {}

  const data::Font& Font() const { return gameData.Sprites.IntroFont; }

  // Applies the events and updates the screen after `ticks` ticks: a key or a touch shows as
  // just pressed in the first tick, the release of a tap or a click in the second.
  void Tick(SubGame& screen, const std::vector<InputEvent>& events, int ticks = 1) {
    platform::Input input;
    for (const auto& event : events) input.Apply(event);
    for (int i = 0; i < ticks; ++i) input.Tick();
    ASSERT_TRUE(screen.Update(input));
  }

  testing::MemoryDisk disk;
  data::GameData gameData;
};

TEST_F(IntroScreen, ADigitOrAClickChoosesAnEntryAndTheLowerEntryWins) {
  const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  std::vector<int> chosen;
  SelectionScreen screen("SCENARIO SELECTION", names, Font(), [&](int k) { chosen.push_back(k); });
  Tick(screen, Tap(Key::Digit3), 2);
  std::vector<InputEvent> both = Tap(Key::Digit3);
  for (const auto& event : Click(20, 57)) both.push_back(event);  // the second entry, y 56
  Tick(screen, both, 2);
  Tick(screen, Tap(Key::Digit0), 2);  // the tenth entry has no digit
  Tick(screen, Click(20, 48 + 9 * 8), 2);
  EXPECT_EQ(chosen, (std::vector<int>{2, 1, 9}));
}

// The keypad's digits choose as the main keys' do; the arrow keys show a highlight on the first
// entry, move it, and Enter chooses the highlighted entry (Enter alone chooses nothing).
TEST_F(IntroScreen, KeypadDigitsAndArrowsWithEnterChoose) {
  const std::vector<std::string> names = {"A", "B", "C"};
  std::vector<int> chosen;
  SelectionScreen screen("SCENARIO SELECTION", names, Font(), [&](int k) { chosen.push_back(k); });
  Tick(screen, Tap(Key::Numpad3), 2);
  Tick(screen, {KeyEvent{Key::Enter, true}});
  for (Key key : {Key::ArrowDown, Key::ArrowDown, Key::ArrowDown, Key::ArrowUp, Key::Enter}) {
    Tick(screen, {KeyEvent{key, true}});
  }
  EXPECT_EQ(chosen, (std::vector<int>{2, 1}));
}

TEST_F(IntroScreen, ArrowsChangeTheRowOfTheCursorAndWrapAround) {
  int confirmed = 0;
  OptionSelection screen(0, Font(), [&](const sim::Options&) { ++confirmed; });
  Tick(screen, {KeyEvent{Key::ArrowUp, true}});
  EXPECT_EQ(screen.CursorRow(), 0);
  for (int i = 0; i < 4; ++i) Tick(screen, {KeyEvent{Key::ArrowDown, true}});
  EXPECT_EQ(screen.CursorRow(), 4);
  std::vector<int64_t> balances;
  for (int i = 0; i < 4; ++i) {
    Tick(screen, {KeyEvent{Key::ArrowRight, true}});
    balances.push_back(screen.Options().GameBalance);
  }
  EXPECT_EQ(balances, (std::vector<int64_t>{3, 4, 0, 1}));
  Tick(screen, {KeyEvent{Key::ArrowLeft, true}});
  Tick(screen, {KeyEvent{Key::ArrowLeft, true}});
  EXPECT_EQ(screen.Options().GameBalance, 4);
  Tick(screen, {KeyEvent{Key::ArrowDown, true}});
  Tick(screen, {KeyEvent{Key::ArrowDown, true}});
  EXPECT_EQ(screen.CursorRow(), 5);
  Tick(screen, {KeyEvent{Key::ArrowRight, true}});  // medium to slow
  Tick(screen, {KeyEvent{Key::ArrowRight, true}});  // slow to fast
  EXPECT_EQ(screen.Options().Speed.value, 1);
  Tick(screen, {KeyEvent{Key::ArrowLeft, true}});  // fast to slow
  EXPECT_EQ(screen.Options().Speed.value, 3);
  Tick(screen, {KeyEvent{Key::ArrowUp, true}});
  for (int row = 3; row >= 0; --row) {  // each of the first four flips back and forth
    Tick(screen, {KeyEvent{Key::ArrowUp, true}});
    Tick(screen, {KeyEvent{Key::ArrowLeft, true}});
  }
  const sim::Options& options = screen.Options();
  EXPECT_EQ(options.AlliedCommander, sim::Commander::Computer);
  EXPECT_EQ(options.GermanCommander, sim::Commander::Player);
  EXPECT_EQ(options.Intelligence, sim::Intelligence::Full);
  EXPECT_EQ(options.UnitDisplay.value, 1);
  EXPECT_EQ(confirmed, 0);
}

// Enter, or a click or a tap on the last line ("Then press ENTER.") or the row below it.
TEST_F(IntroScreen, EnterOrAClickOrATapOnTheLastLineConfirmsAndOnlyOnce) {
  struct Case {
    const char* what;
    std::vector<platform::InputEvent> events;
    int confirmed;
  };
  const std::vector<Case> cases = {
      {"a click on the word Then", Click(42, 137), 1},
      {"a click on the row below, at its end", Click(175, 151), 1},
      {"a click beyond the line", Click(177, 138), 0},
      {"a click above it", Click(60, 134), 0},
      {"a tap on the word ENTER", {platform::TouchEvent{1, {140, 138}, true}}, 1},
      {"a tap left of the line", {platform::TouchEvent{1, {39, 140}, true}}, 0},
      {"Enter and two taps in one tick",
       {KeyEvent{Key::Enter, true}, platform::TouchEvent{1, {140, 138}, true},
        platform::TouchEvent{2, {167, 151}, true}},
       1},
  };
  for (const Case& c : cases) {
    int confirmed = 0;
    OptionSelection screen(0, Font(), [&](const sim::Options&) { ++confirmed; });
    // A click acts on its release, in the second tick; a tap as it begins.
    const bool click = std::holds_alternative<platform::CursorEvent>(c.events.front());
    Tick(screen, c.events, click ? 2 : 1);
    EXPECT_EQ(confirmed, c.confirmed) << c.what;
    if (c.confirmed == 0) continue;
    Tick(screen, {KeyEvent{Key::Enter, true}});  // the game has started: Enter again is nothing
    EXPECT_EQ(confirmed, 1) << c.what;
  }
}

TEST_F(IntroScreen, AClickOnAValueChangesItForwardsAndBringsTheRowMarker) {
  OptionSelection screen(0, Font(), [](const sim::Options&) {});
  // Game 0's longest row label is "German Command:": the values start at x = 40 + 8 x 16.
  std::vector<int64_t> balances;
  for (int i = 0; i < 3; ++i) {
    Tick(screen, Click(40 + 8 * 16, 80), 2);
    balances.push_back(screen.Options().GameBalance);
  }
  EXPECT_EQ(balances, (std::vector<int64_t>{3, 4, 0}));
  EXPECT_EQ(screen.CursorRow(), 4);             // the row marker went with the click
  Tick(screen, Click(40 + 8 * 16 - 1, 80), 2);  // left of the button
  EXPECT_EQ(screen.Options().GameBalance, 0);
}

}  // namespace
}  // namespace halvorn::ui
