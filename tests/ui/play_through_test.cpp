// A whole game as a player goes through it, on each open disk: disk loading, scenario, variant
// and options, orders and reports, a save and a load, the flashback and the overview map, turbo
// to the end, the final result, and back to the scenario list.
#include <gtest/gtest.h>

#include <string>

#include "support/golden_frame.h"
#include "support/headless_script.h"

namespace halvorn::ui {
namespace {

using platform::HeadlessLoop;
using platform::Key;
using testing::Keys;
using testing::kInk;
using testing::kLightGrey;
using testing::StepUntilPixel;
using testing::Tap;
using testing::Ticks;

TEST(PlayThrough, EachOpenDiskFromTheDiskToTheFinalResult) {
  for (data::Game disk : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "game " << disk);
    testing::HeadlessGame run(disk, 5);
    HeadlessLoop& loop = run.loop;
    ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));  // the scenario list
    ASSERT_TRUE(Keys(loop, {Key::Digit1}));
    ASSERT_TRUE(StepUntilPixel(loop, 16, 32, kInk));  // the variant list
    ASSERT_TRUE(Keys(loop, {Key::Digit1}));
    ASSERT_TRUE(Keys(loop, {Key::Enter}));  // the options as they are
    ASSERT_FALSE(loop.Screen().At(0, 0) == kLightGrey);
    ASSERT_TRUE(Ticks(loop, 400));

    // Frozen, the screen takes each command at once: orders at the cursor and two tiles to
    // its left, the reports, a save and its load.
    ASSERT_TRUE(Keys(loop, {Key::F}));
    ASSERT_TRUE(Ticks(loop, 40));
    ASSERT_TRUE(Keys(loop, {Key::M, Key::ArrowLeft, Key::ArrowLeft, Key::H, Key::A, Key::D, Key::R,
                            Key::Space, Key::G, Key::C, Key::W}));
    ASSERT_TRUE(Keys(loop, {Key::S, Key::P, Key::L, Key::A, Key::Y, Key::Enter}));
    ASSERT_TRUE(Keys(loop, {Key::L, Key::Enter, Key::T}));
    ASSERT_TRUE(Keys(loop, {Key::B, Key::F2, Key::F4, Key::O}));
    ASSERT_TRUE(Ticks(loop, 30));
    ASSERT_TRUE(Keys(loop, {Key::Space, Key::F, Key::F12}));

    // Turbo to the end; '?' until the final result shows.
    bool ended = false;
    for (int tick = 0; tick < 2'000'000 && !ended; ++tick) {
      const bool ask = tick % 500 == 499;
      ASSERT_TRUE(
          loop.Step(ask ? Tap({Key::ShiftLeft, Key::Slash}) : std::vector<platform::InputEvent>{}));
      ended = loop.Screen().At(0, 0) == kLightGrey;
    }
    ASSERT_TRUE(ended);
    ASSERT_TRUE(Ticks(loop, 1));
    EXPECT_TRUE(testing::MatchesGolden(loop.Screen(), "final_result_game" + std::to_string(disk)));

    ASSERT_TRUE(Keys(loop, {Key::Enter}));
    ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));
    ASSERT_TRUE(Ticks(loop, 1));
    if (disk == 0) {
      EXPECT_TRUE(testing::MatchesGolden(loop.Screen(), "scenario_selection"));
    }
  }
}

}  // namespace
}  // namespace halvorn::ui
