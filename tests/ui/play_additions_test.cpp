// What the game adds for its players beyond the screens themselves, through the headless loop:
// Control and Q quit from every screen, and a game of two players names on its final result the
// side the result is for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/headless_script.h"
#include "support/widget_probes.h"
#include "ui/intro/option_selection.h"
#include "ui/main_screen/final_result.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {
namespace {

using platform::HeadlessLoop;
using platform::Key;
using testing::Keys;
using testing::kInk;
using testing::MainScreenOf;
using testing::StepUntilPixel;
using testing::Tap;
using testing::Ticks;

TEST(PlayAdditions, ControlQQuitsFromEveryScreen) {
  struct Case {
    const char* screen;
    // Takes the game from the scenario list to the screen.
    std::function<::testing::AssertionResult(HeadlessLoop&, const Game&)> reach;
  };
  const Case cases[] = {
      {"scenario list", [](HeadlessLoop&, const Game&) { return ::testing::AssertionSuccess(); }},
      {"variant list",
       [](HeadlessLoop& loop, const Game&) {
         if (!Keys(loop, {Key::Digit1})) return ::testing::AssertionFailure();
         return ::testing::AssertionResult(StepUntilPixel(loop, 16, 32, kInk).has_value());
       }},
      {"options",
       [](HeadlessLoop& loop, const Game& game) {
         if (!Keys(loop, {Key::Digit1}) || !StepUntilPixel(loop, 16, 32, kInk) ||
             !Keys(loop, {Key::Digit1})) {
           return ::testing::AssertionFailure();
         }
         return ::testing::AssertionResult(dynamic_cast<const OptionSelection*>(game.Screen()) !=
                                           nullptr);
       }},
      {"save dialog",
       [](HeadlessLoop& loop, const Game& game) {
         if (!Keys(loop, {Key::Digit1}) || !StepUntilPixel(loop, 16, 32, kInk) ||
             !Keys(loop, {Key::Digit1, Key::Enter, Key::S})) {
           return ::testing::AssertionFailure();
         }
         return ::testing::AssertionResult(MainScreenOf(game) != nullptr &&
                                           MainScreenOf(game)->HasInputBox());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    testing::HeadlessGame run(0, 5);
    const Game& game = run.game;
    HeadlessLoop& loop = run.loop;
    ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));
    ASSERT_TRUE(c.reach(loop, game));
    // Q alone does nothing here; with Control it quits.
    ASSERT_TRUE(Ticks(loop, 2, Tap(Key::Q)));
    auto quit = loop.Step(Tap({Key::ControlLeft, Key::Q}));
    EXPECT_EQ(quit, platform::Flow::Quit);
  }
}

// Both sides played at one screen, to the end in fast-forward: the final result names side 1,
// whose result a game of two players gives, though side 0 is on show. A game of one player has
// no such line. Control and Q quit from there as well.
TEST(PlayAdditions, TheFinalResultOfTwoPlayersNamesTheSide) {
  for (const bool twoPlayers : {false, true}) {
    SCOPED_TRACE(twoPlayers ? "two players" : "one player");
    testing::HeadlessGame run(2, 3);
    const Game& game = run.game;
    HeadlessLoop& loop = run.loop;
    ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));
    ASSERT_TRUE(Keys(loop, {Key::Digit1}));
    ASSERT_TRUE(StepUntilPixel(loop, 16, 32, kInk));
    ASSERT_TRUE(Keys(loop, {Key::Digit1}));
    if (twoPlayers) {
      ASSERT_TRUE(Keys(loop, {Key::ArrowDown, Key::ArrowRight}));
    }
    ASSERT_TRUE(Keys(loop, {Key::Enter}));
    ASSERT_NE(MainScreenOf(game), nullptr);
    ASSERT_TRUE(Ticks(loop, 2, Tap({Key::ShiftLeft, Key::F12})));
    ASSERT_TRUE(MainScreenOf(game)->IsFastForward());
    for (int tick = 0; tick < 100'000 && !MainScreenOf(game)->IsGameOver(); ++tick) {
      ASSERT_TRUE(loop.Update());
    }
    ASSERT_TRUE(MainScreenOf(game)->IsGameOver());
    ASSERT_TRUE(Ticks(loop, 2, Tap({Key::ShiftLeft, Key::Slash})));
    const auto* result = dynamic_cast<const FinalResult*>(game.Screen());
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->Text().size(), twoPlayers ? 6u : 5u);
    if (twoPlayers) {
      EXPECT_EQ(testing::Text(result->Text()[2]).substr(0, 23), "PLAYER:       COMMUNIST");
    }
    // Control and Q quit from the final result too.
    auto quit = loop.Step(Tap({Key::ControlLeft, Key::Q}));
    EXPECT_EQ(quit, platform::Flow::Quit);
  }
}

}  // namespace
}  // namespace halvorn::ui
