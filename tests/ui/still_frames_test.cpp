// The window leaves a frame on show, neither drawing nor presenting it again, while the input
// is quiet and the game calls its frame still. Drawing it anyway must give the frame on show.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/headless_script.h"
#include "support/scoped_home.h"

namespace halvorn::ui {
namespace {

using platform::HeadlessLoop;
using platform::Image;
using platform::InputEvent;
using platform::Key;

// Steps the loop as the window would, but draws every frame: a frame the window would have
// skipped must equal the one before it. Counts the skipped frames per screen.
struct StillChecker {
  Game& game;
  HeadlessLoop& loop;
  std::map<std::string, int> skipped;

  ::testing::AssertionResult Steps(const std::string& screen, int ticks,
                                   std::vector<InputEvent> events = {}) {
    for (int tick = 0; tick < ticks; ++tick) {
      if (auto updated = loop.Update(tick == 0 ? events : std::vector<InputEvent>{}); !updated) {
        return ::testing::AssertionFailure() << updated.error().message;
      }
      const bool still = loop.TickInput().Quiet() && game.Still();
      const Image shown = loop.Screen().Copy();
      loop.Draw();
      if (!still) continue;
      ++skipped[screen];
      if (!(loop.Screen() == shown)) {
        return ::testing::AssertionFailure()
               << screen << ": a still frame changed at tick " << loop.Ticks();
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST(StillFrames, AStillFrameIsTheFrameOnShow) {
  testing::ScopedHome home;
  testing::MemoryDisk files = testing::OpenDisk(0);
  testing::HomeSaves saves;
  Game game(files, 3, testing::Headless(saves, Loading::InStep));
  HeadlessLoop loop(game);
  StillChecker check{game, loop, {}};
  ASSERT_TRUE(testing::StepUntilPixel(loop, 18, 32, testing::kInk));  // the scenario list
  ASSERT_TRUE(check.Steps("scenario list", 30));
  ASSERT_TRUE(check.Steps("variant list", 30, testing::Tap(Key::Digit1)));
  ASSERT_TRUE(check.Steps("options", 30, testing::Tap(Key::Digit1)));
  ASSERT_TRUE(check.Steps("options", 30, testing::Tap(Key::ArrowDown)));
  ASSERT_TRUE(check.Steps("running game", 400, testing::Tap(Key::Enter)));
  ASSERT_TRUE(check.Steps("frozen game", 60, testing::Tap(Key::F)));
  ASSERT_TRUE(check.Steps("overview", 60, testing::Tap(Key::O)));
  ASSERT_TRUE(check.Steps("frozen game", 60, testing::Tap(Key::Space)));
  ASSERT_TRUE(check.Steps("running game", 200, testing::Tap(Key::F)));
  ASSERT_TRUE(check.Steps("turbo", 300, testing::Tap(Key::F12)));
  // The screens that wait for the player stand still, and so does the running game between
  // its messages; in turbo a message comes every tick.
  EXPECT_GT(check.skipped["scenario list"], 20);
  EXPECT_GT(check.skipped["options"], 40);
  EXPECT_GT(check.skipped["frozen game"], 100);
  EXPECT_GT(check.skipped["running game"], 300);
  EXPECT_EQ(check.skipped["turbo"], 0);
}

}  // namespace
}  // namespace halvorn::ui
