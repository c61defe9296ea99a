#include <gtest/gtest.h>

#include <vector>

#include "platform/headless_loop.h"
#include "platform/screen_fit.h"
#include "platform/tick_clock.h"

namespace halvorn::platform {
namespace {

using namespace std::chrono_literals;

TEST(TickClock, SixtyTicksPerSecondWithoutDriftAndABoundedCatchUp) {
  const auto start = TickClock::Clock::time_point{} + 1h;
  TickClock clock(start);
  EXPECT_EQ(clock.Take(start - 1ms), 0);
  EXPECT_EQ(clock.Take(start), 1);  // tick 0 falls at the start
  EXPECT_EQ(clock.Take(start + 16ms), 0);
  EXPECT_EQ(clock.NextTick(), start + 16'666'667ns);
  EXPECT_EQ(clock.Take(start + 16'666'666ns), 0);
  EXPECT_EQ(clock.Take(start + 16'666'667ns), 1);
  EXPECT_EQ(clock.Take(start + 50ms), 2);  // ticks 2 and 3
  // A second later the 60 ticks of that second have fallen: 56 are due.
  EXPECT_EQ(clock.Take(start + 1s - 1ns), TickClock::kMaxCatchUp);
  EXPECT_EQ(clock.Take(start + 1s), 1);  // tick 60, on time again after the dropped ones
  EXPECT_EQ(clock.NextTick(), start + 1s + 16'666'667ns);
}

TEST(FitScreen, LargestWholeScaleCentred) {
  struct Case {
    Size window;
    ScreenPlacement placement;
  };
  const Case cases[] = {
      {{1008, 720}, {0, 0, 3}},     {{1280, 1024}, {136, 152, 3}}, {{1920, 1080}, {288, 60, 4}},
      {{1007, 720}, {167, 120, 2}}, {{336, 240}, {0, 0, 1}},       {{200, 100}, {-68, -70, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitScreen({336, 240}, c.window), c.placement)
        << c.window.width << "x" << c.window.height;
  }
}

// Counts its updates and draws the count of key presses seen as the width of a red bar; fails
// at its fifth update when Escape is held.
class CountingApp : public App {
 public:
  Size Layout(int outsideWidth, int outsideHeight) override {
    layouts.push_back({outsideWidth, outsideHeight});
    return {8, 2};
  }
  Result<Flow> Update(const Input& input) override {
    ++updates;
    if (input.IsKeyJustPressed(Key::Space)) ++presses;
    if (updates == 5 && input.KeyDuration(Key::Escape) > 0) return Errorf("stopped");
    return {};
  }
  void Draw(Image& screen) override {
    ++draws;
    for (int x = 0; x < presses; ++x) screen.Set(x, 0, {255, 0, 0, 255});
  }

  int updates = 0;
  int draws = 0;
  int presses = 0;
  std::vector<Size> layouts;
};

TEST(HeadlessLoop, OneUpdateAndOneDrawPerTickWithTheScriptsInput) {
  CountingApp app;
  HeadlessLoop loop(app, {100, 50});
  const InputScript script = {
      {0, {KeyEvent{Key::Space, true}, KeyEvent{Key::Space, false}}},
      {2, {KeyEvent{Key::Space, true}}},
      {3, {KeyEvent{Key::Space, false}}},
  };
  ASSERT_TRUE(loop.Run(script, 4));
  EXPECT_EQ(app.updates, 4);
  EXPECT_EQ(app.draws, 4);
  EXPECT_EQ(app.presses, 2);
  EXPECT_EQ(app.layouts.back(), (Size{100, 50}));
  EXPECT_EQ(loop.Screen().Width(), 8);
  EXPECT_EQ(loop.Screen().At(1, 0), (Color{255, 0, 0, 255}));
  EXPECT_EQ(loop.Screen().At(2, 0), Color{});  // the screen is cleared for every frame
}

TEST(HeadlessLoop, AnUpdateErrorEndsTheRunWithoutADraw) {
  CountingApp app;
  HeadlessLoop loop(app);
  const InputScript script = {{1, {KeyEvent{Key::Escape, true}}}};
  auto ran = loop.Run(script, 10);
  ASSERT_FALSE(ran);
  EXPECT_EQ(ran.error().message, "stopped");
  EXPECT_EQ(loop.Ticks(), 5);
  EXPECT_EQ(app.draws, 4);
}

}  // namespace
}  // namespace halvorn::platform
