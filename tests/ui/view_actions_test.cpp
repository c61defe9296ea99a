// What the player only looks at never changes the game: hiding and showing the units, the
// overview map, the flashback, and handing over to the other side and straight back, at
// whatever message the game waits, leave the game as it would have been. With limited
// intelligence, where the enemy's units are out of the player's sight.
#include <gtest/gtest.h>

#include <vector>

#include "game/save_file.h"
#include "support/main_screen_world.h"
#include "support/scoped_home.h"

namespace halvorn::ui {
namespace {

using platform::Key;

constexpr int64_t kMessages = 6000;

// The game after the tick that takes its kMessages-th message, played by the computer against
// a player who gives no orders, in fast-forward, which leaves the game waiting at any kind of
// message between two ticks; after each tick the keys are pressed one after another.
std::vector<uint8_t> PlayPressing(data::Game gameNumber, const std::vector<Key>& keys) {
  testing::MainScreenWorld world(gameNumber, [](testing::MainScreenWorld& w) {
    w.options.Intelligence = sim::Intelligence::Limited;
  });
  EXPECT_TRUE(world.Tick({Key::ShiftLeft, Key::F12}));
  // Every run takes the same messages in a tick that takes any, so they all stop after the
  // same message.
  const auto tick = [&](std::initializer_list<Key> held) {
    EXPECT_TRUE(world.Tick(held));
    return world.screen->Summary().messages < kMessages && !world.screen->IsGameOver();
  };
  for (bool going = tick({}); going;) {
    going = tick({});
    for (size_t i = 0; going && i < keys.size(); ++i) going = tick({keys[i]}) && tick({});
  }
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(
      game::WriteSaveFile({"DDAY", 0, data::kSide0}, world.options, world.screen->State(), bytes));
  return bytes;
}

TEST(ViewActions, LeaveTheGameAsItWouldHaveBeen) {
  testing::ScopedHome home;
  for (data::Game gameNumber : {0, 1, 2}) {
    SCOPED_TRACE(gameNumber);
    const std::vector<uint8_t> untouched = PlayPressing(gameNumber, {});
    for (const std::vector<Key>& keys : std::vector<std::vector<Key>>{
             {Key::T, Key::T}, {Key::O, Key::Space}, {Key::B, Key::F4}, {Key::Q, Key::Q, Key::T}}) {
      SCOPED_TRACE(std::string(platform::KeyName(keys.front())));
      EXPECT_EQ(PlayPressing(gameNumber, keys), untouched);
    }
  }
}

}  // namespace
}  // namespace halvorn::ui
