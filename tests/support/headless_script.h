#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "data/palette.h"
#include "mkdisk/disk.h"
#include "platform/audio.h"
#include "platform/headless_loop.h"
#include "saves/folder_save_store.h"
#include "saves/save_files.h"
#include "support/memory_disk.h"
#include "support/scoped_home.h"
#include "ui/intro/game.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::testing {

// The open disk of a game, built from its sources into memory.
inline MemoryDisk OpenDisk(data::Game game) {
  MemoryDisk disk;
  auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, game);
  EXPECT_TRUE(files) << files.error().message;
  if (files) {
    for (auto& file : *files) disk.Set(file.name, std::move(file.bytes));
  }
  return disk;
}

inline ui::Game::AudioOpener NullAudio() {
  return platform::OpenNullAudioOutput;
}

// What a game is played with in a test: no sound device, and the saves given.
inline ui::Game::Services Headless(saves::SaveStore& saves,
                                   ui::Loading loading = ui::Loading::Background) {
  return {NullAudio(), saves, loading};
}

// The player's saves, in the home folder as it is set when the store is made.
struct HomeSaves : saves::FolderSaveStore {
  HomeSaves() : FolderSaveStore(saves::PlayerSavesRoot()) {}
};

// A game of an open disk in the headless loop, with its saves in a home folder of its own.
struct HeadlessGame {
  HeadlessGame(data::Game disk, uint64_t seed)
      : files(OpenDisk(disk)), game(files, seed, Headless(saves)) {}

  ScopedHome home;
  MemoryDisk files;
  HomeSaves saves;
  ui::Game game;
  platform::HeadlessLoop loop{game};
};

// Keys pressed together and released between two ticks: pressed in the first, released in the
// next.
inline std::vector<platform::InputEvent> Tap(std::initializer_list<platform::Key> keys) {
  std::vector<platform::InputEvent> events;
  for (platform::Key key : keys) events.push_back(platform::KeyEvent{key, true});
  for (platform::Key key : keys) events.push_back(platform::KeyEvent{key, false});
  return events;
}
inline std::vector<platform::InputEvent> Tap(platform::Key key) {
  return Tap({key});
}

inline std::vector<platform::InputEvent> Click(int x, int y) {
  return {platform::CursorEvent{{x, y}}, platform::MouseButtonEvent{true},
          platform::MouseButtonEvent{false}};
}

// The main screen on show, or none.
inline const ui::MainScreen* MainScreenOf(const ui::Game& game) {
  return dynamic_cast<const ui::MainScreen*>(game.Screen());
}

// Colour 0, the ink of the intro screens' texts.
inline const Color kInk = data::PaletteColor(data::kColorBlack);
// Colour 15, the ground of the intro screens and the final result.
inline const Color kLightGrey = data::PaletteColor(data::kColorLightGrey);

// Steps the loop `ticks` times, the first step with the events given.
inline ::testing::AssertionResult Ticks(platform::HeadlessLoop& loop, int ticks,
                                        std::span<const platform::InputEvent> first = {}) {
  for (int tick = 0; tick < ticks; ++tick) {
    if (auto stepped = loop.Step(tick == 0 ? first : std::span<const platform::InputEvent>{});
        !stepped) {
      return ::testing::AssertionFailure() << stepped.error().message;
    }
  }
  return ::testing::AssertionSuccess();
}

// Taps each key and gives the screen the tick after it.
inline ::testing::AssertionResult Keys(platform::HeadlessLoop& loop,
                                       std::initializer_list<platform::Key> keys) {
  for (platform::Key key : keys) {
    if (auto tapped = Ticks(loop, 2, Tap(key)); !tapped) return tapped;
  }
  return ::testing::AssertionSuccess();
}

// Steps the loop until `done` holds for the frame, and returns the first failed step's result
// or success. Each step gets the input `script` gives for its number (none without a script).
// The loading tasks run on threads of their own, so the loop gives them a moment between
// steps; a minute without the frame, however loaded the machine, is a failure that says what
// was awaited.
inline Result<void> StepUntil(
    platform::HeadlessLoop& loop, const std::function<bool(const platform::Image&)>& done,
    std::string_view what,
    const std::function<std::vector<platform::InputEvent>(int)>& script = nullptr) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (int step = 0;; ++step) {
    TRY(script ? loop.Step(script(step)) : loop.Step());
    if (done(loop.Screen())) return {};
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << "no " << what << " after a minute of steps";
      return Errorf("no {} after a minute of steps", what);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Steps until the frame shows the colour at (x, y), which only the awaited screen has there.
inline Result<void> StepUntilPixel(platform::HeadlessLoop& loop, int x, int y, Color color) {
  return StepUntil(
      loop, [&](const platform::Image& screen) { return screen.At(x, y) == color; },
      fmt::format("colour at ({}, {})", x, y));
}

}  // namespace halvorn::testing
