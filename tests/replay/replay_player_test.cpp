// The player of a replay: the game sees only the recorded input; the device's keys pause and quit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app.h"
#include "replay/replay_player.h"

namespace halvorn::replay {
namespace {

using platform::Key;
using platform::KeyEvent;

// A game that notes, for each of its updates, whether A was held.
struct KeyWatcher : platform::App {
  std::vector<bool> aHeld;
  platform::Size Layout(int, int) override { return {1, 1}; }
  Result<platform::Flow> Update(const platform::Input& input) override {
    aHeld.push_back(input.KeyDuration(Key::A) > 0);
    return {};
  }
  void Draw(platform::Image&) override {}
};

// Three recorded ticks: A down before the second, up before the third.
ReplayCursor ThreeTicks() {
  return ReplayCursor({Tick{}, platform::InputEvent{KeyEvent{Key::A, true}}, Tick{},
                       platform::InputEvent{KeyEvent{Key::A, false}}, Tick{}});
}

TEST(ReplayPlayer, TheGameSeesTheRecordedInputAndNotTheDevices) {
  ReplayCursor cursor = ThreeTicks();
  KeyWatcher game;
  ReplayPlayer player(game, cursor);
  platform::Input device;
  device.Apply(KeyEvent{Key::A, true});  // held on the device all along
  for (int i = 0; i < 4; ++i) {
    device.Tick();
    ASSERT_TRUE(player.Update(device));
  }
  EXPECT_EQ(game.aHeld, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(player.Finished());
}

TEST(ReplayPlayer, FPausesAndGoesOnAndControlQQuits) {
  ReplayCursor cursor = ThreeTicks();
  KeyWatcher game;
  ReplayPlayer player(game, cursor);
  platform::Input device;
  const auto tick = [&](std::vector<KeyEvent> events) {
    for (const KeyEvent& event : events) device.Apply(event);
    device.Tick();
    return player.Update(device);
  };
  ASSERT_TRUE(tick({}));
  ASSERT_TRUE(tick({{Key::F, true}, {Key::F, false}}));  // paused: this tick plays nothing
  EXPECT_TRUE(player.Paused());
  ASSERT_TRUE(tick({}));
  ASSERT_TRUE(tick({}));
  EXPECT_EQ(game.aHeld.size(), 1u);
  ASSERT_TRUE(tick({{Key::F, true}, {Key::F, false}}));  // goes on
  EXPECT_EQ(game.aHeld.size(), 2u);
  auto quit = tick({{Key::ControlLeft, true}, {Key::Q, true}});
  EXPECT_EQ(quit, platform::Flow::Quit);
  EXPECT_EQ(game.aHeld.size(), 2u);
}

TEST(ReplayPlayer, TheNoticeSaysReplayPausedAndEndWhereAnyPressQuits) {
  ReplayCursor cursor = ThreeTicks();
  KeyWatcher game;
  ReplayPlayer player(game, cursor);
  platform::Input device;
  const auto tick = [&](std::vector<platform::InputEvent> events) {
    for (const platform::InputEvent& event : events) device.Apply(event);
    device.Tick();
    return player.Update(device);
  };
  EXPECT_EQ(player.Notice(), "REPLAY");
  ASSERT_TRUE(tick({KeyEvent{Key::F, true}, KeyEvent{Key::F, false}}));
  EXPECT_EQ(player.Notice(), "PAUSED");
  ASSERT_TRUE(tick({}));  // the key's release
  EXPECT_EQ(player.Notice(), "PAUSED");
  ASSERT_TRUE(tick({KeyEvent{Key::F, true}, KeyEvent{Key::F, false}}));
  EXPECT_EQ(player.Notice(), "REPLAY");
  ASSERT_TRUE(tick({}));
  ASSERT_TRUE(tick({}));
  ASSERT_TRUE(tick({}));  // the three ticks played, and no fourth
  EXPECT_EQ(player.Notice(), "END");
  // The mouse moving, the wheel turning and a key let go end nothing.
  ASSERT_TRUE(
      tick({platform::CursorEvent{{3, 4}}, platform::WheelEvent{0, 1}, KeyEvent{Key::A, false}}));
  ASSERT_TRUE(tick({}));
  EXPECT_EQ(player.Notice(), "END");
  EXPECT_EQ(game.aHeld.size(), 3u);
  auto quit = tick({KeyEvent{Key::Space, true}});
  EXPECT_EQ(quit, platform::Flow::Quit);
}

TEST(ReplayPlayer, AtTheEndAClickOrAPadButtonQuitsToo) {
  for (platform::InputEvent press :
       {platform::InputEvent{platform::MouseButtonEvent{true}},
        platform::InputEvent{platform::PadEvent{platform::PadControl::A, true}}}) {
    ReplayCursor cursor({Tick{}});
    KeyWatcher game;
    ReplayPlayer player(game, cursor);
    platform::Input device;
    device.Tick();
    ASSERT_TRUE(player.Update(device));
    device.Tick();
    ASSERT_TRUE(player.Update(device));
    ASSERT_EQ(player.Notice(), "END");
    device.Apply(press);
    device.Tick();
    auto quit = player.Update(device);
    EXPECT_EQ(quit, platform::Flow::Quit);
  }
}

TEST(ReplayPlayer, AGameThatAsksForWhatTheReplayDoesNotHoldEndsIt) {
  ReplayCursor cursor({Tick{}, SavesListed{{"A"}}, Tick{}});
  KeyWatcher game;  // asks for no list of saves
  ReplayPlayer player(game, cursor);
  platform::Input device;
  device.Tick();
  auto played = player.Update(device);
  ASSERT_FALSE(played);
  EXPECT_EQ(played.error().message,
            "the replay went astray in tick 1: the game did not ask for a list of saves");
}

}  // namespace
}  // namespace halvorn::replay
