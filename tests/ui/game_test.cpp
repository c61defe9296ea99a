#include "ui/intro/game.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <vector>

#include "data/palette.h"
#include "mkdisk/disk.h"
#include "platform/headless_loop.h"
#include "support/headless_script.h"
#include "support/memory_disk.h"

namespace halvorn::ui {
namespace {

using platform::HeadlessLoop;
using platform::Image;
using testing::Headless;

// The open disk of game 0, whose reads wait until the test opens the gate.
class GatedDisk : public atr::FileSystem {
 public:
  GatedDisk() {
    auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, 0);
    EXPECT_TRUE(files) << files.error().message;
    if (files) {
      for (auto& file : *files) disk_.Set(file.name, std::move(file.bytes));
    }
  }

  void Open() { gate_.count_down(); }
  bool Read() const { return reads_ > 0; }

  Result<std::vector<std::string>> List() const override {
    pass();
    return disk_.List();
  }
  Result<std::vector<uint8_t>> ReadFile(std::string_view name) const override {
    pass();
    return disk_.ReadFile(name);
  }

 private:
  void pass() const {
    ++reads_;
    gate_.wait();
  }

  testing::MemoryDisk disk_;
  mutable std::latch gate_{1};
  mutable std::atomic<int> reads_{0};
};

Image Plain() {
  Image screen(336, 240);
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  return screen;
}

// The scenario list follows the loading: the S of its title has ink at (18, 32).
bool ScenarioList(const Image& screen) {
  return screen.At(18, 32) == data::PaletteColor(data::kColorBlack);
}

// The loading screen after `turns` updates: colour 15, and in the 100 × 1 line at (100, 50) the
// pixel of every turn drawn so far, column turn mod 100, white in the first 100 turns of every
// 200 and black in the others.
Image LoadingScreen(int turns) {
  Image screen = Plain();
  for (int turn = 1; turn <= turns; ++turn) {
    const bool black = turn % 200 >= 100;
    screen.Set(100 + turn % 100, 50, black ? Color{0, 0, 0, 255} : Color{255, 255, 255, 255});
  }
  return screen;
}

TEST(Game, DrawsTheLoadingLineWhileTheDiskLoadsThenTheScenarioList) {
  GatedDisk disk;
  testing::HomeSaves saves;
  Game game(disk, 1, Headless(saves));
  HeadlessLoop loop(game);
  for (int tick = 1; tick <= 250; ++tick) {
    ASSERT_TRUE(loop.Step());
    if (tick % 50 == 0 || tick < 3) {
      ASSERT_TRUE(loop.Screen() == LoadingScreen(tick)) << "tick " << tick;
    }
  }
  EXPECT_EQ(loop.Screen().At(100, 50), (Color{255, 255, 255, 255}));  // turn 200
  EXPECT_EQ(loop.Screen().At(150, 50), (Color{255, 255, 255, 255}));  // turn 250
  EXPECT_EQ(loop.Screen().At(151, 50), (Color{0, 0, 0, 255}));        // turn 151
  disk.Open();
  ASSERT_TRUE(testing::StepUntil(loop, ScenarioList, "scenario list"));
  EXPECT_TRUE(ScenarioList(loop.Screen()));
}

TEST(Game, SameFramesOnEveryRun) {
  std::vector<std::vector<Image>> runs;
  for (int run = 0; run < 2; ++run) {
    GatedDisk disk;
    testing::HomeSaves saves;
    Game game(disk, 7, Headless(saves));
    HeadlessLoop loop(game);
    std::vector<Image> frames;
    for (int tick = 0; tick < 120; ++tick) {
      ASSERT_TRUE(loop.Step(std::vector<platform::InputEvent>{
          platform::KeyEvent{platform::Key::Space, tick % 7 == 0}}));
      frames.push_back(loop.Screen().Copy());
    }
    disk.Open();
    ASSERT_TRUE(testing::StepUntil(loop, ScenarioList, "scenario list"));
    frames.push_back(loop.Screen().Copy());
    runs.push_back(std::move(frames));
  }
  EXPECT_TRUE(runs[0] == runs[1]);
}

TEST(Game, ALoadingFailureEndsTheLoopWithItsMessage) {
  testing::MemoryDisk empty;
  testing::HomeSaves saves;
  Game game(empty, 1, Headless(saves));
  HeadlessLoop loop(game);
  auto ran = testing::StepUntil(loop, ScenarioList, "scenario list");
  ASSERT_FALSE(ran);
  EXPECT_EQ(ran.error().message, "error detecting game, no game files found");
}

TEST(Game, AnAudioFailureEndsTheFirstUpdateBeforeTheDiskIsRead) {
  GatedDisk disk;
  testing::HomeSaves saves;
  Game game(
      disk, 1,
      {[] { return Result<std::unique_ptr<platform::AudioContext>>(Errorf("no device")); }, saves});
  HeadlessLoop loop(game);
  auto stepped = loop.Step();
  ASSERT_FALSE(stepped);
  EXPECT_EQ(stepped.error().message, "cannot create audio context (no device)");
  EXPECT_FALSE(disk.Read());
}

TEST(Game, TheLogicalScreenIs336By240WhateverTheWindow) {
  testing::MemoryDisk empty;
  testing::HomeSaves saves;
  Game game(empty, 1, Headless(saves));
  EXPECT_EQ(game.Layout(1008, 720), (platform::Size{336, 240}));
  EXPECT_EQ(game.Layout(50, 5000), (platform::Size{336, 240}));
}

TEST(Game, GoingAwayWhileTheDiskLoadsLeavesNoTaskRunning) {
  GatedDisk disk;
  testing::HomeSaves saves;
  auto game = std::make_unique<Game>(disk, 1, Headless(saves));
  HeadlessLoop loop(*game);
  ASSERT_TRUE(loop.Step());
  disk.Open();
  game.reset();  // joins the task, which finds nobody waiting for its result
}

}  // namespace
}  // namespace halvorn::ui

namespace halvorn::ui {
namespace {

// Plays one game of the session from its scenario list to the final result: the first
// scenario and variant, the options as they are, fast-forward to the end.
game::GameSummary PlayToTheEnd(testing::HeadlessGame& run) {
  using platform::Key;
  EXPECT_TRUE(testing::StepUntilPixel(run.loop, 18, 32, testing::kInk));
  EXPECT_TRUE(testing::Keys(run.loop, {Key::Digit1}));
  EXPECT_TRUE(testing::StepUntilPixel(run.loop, 16, 32, testing::kInk));
  EXPECT_TRUE(testing::Keys(run.loop, {Key::Digit1, Key::Enter}));
  EXPECT_TRUE(testing::Ticks(run.loop, 2, testing::Tap({Key::ShiftLeft, Key::F12})));
  for (int tick = 0; tick < 1'000'000 && testing::MainScreenOf(run.game) != nullptr &&
                     !testing::MainScreenOf(run.game)->IsGameOver();
       ++tick) {
    EXPECT_TRUE(run.loop.Update());
  }
  const game::GameSummary summary = run.game.LastGame().value_or(game::GameSummary{});
  EXPECT_TRUE(testing::Ticks(run.loop, 2, testing::Tap({Key::ShiftLeft, Key::Slash})));
  return summary;
}

// The seed holds for every game of the session: a second game played as the first ends as it.
TEST(Game, EveryGameOfTheSessionStartsFromItsSeed) {
  testing::HeadlessGame run(1, 9);
  const game::GameSummary first = PlayToTheEnd(run);
  ASSERT_TRUE(first.gameOver);
  ASSERT_TRUE(testing::Keys(run.loop, {platform::Key::Enter}));  // a new game
  const game::GameSummary second = PlayToTheEnd(run);
  ASSERT_TRUE(second.gameOver);
  EXPECT_EQ(game::SummaryText(second), game::SummaryText(first));
}

}  // namespace
}  // namespace halvorn::ui
