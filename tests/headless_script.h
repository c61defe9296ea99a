#pragma once

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "data/palette.h"
#include "memory_disk.h"
#include "mkdisk/disk.h"
#include "platform/audio.h"
#include "platform/headless_loop.h"
#include "ui/game.h"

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
  return [] {
    return Result<std::unique_ptr<platform::AudioContext>>(platform::NewNullAudioOutput());
  };
}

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

// Colour 0, the ink of the intro screens' texts.
inline const data::Color kInk = data::PaletteColor(data::kColorBlack);

// Steps until the frame shows the colour at (x, y), which only the awaited screen has there;
// the loading tasks need the loop to wait for them a little.
inline bool StepUntilPixel(platform::HeadlessLoop& loop, int x, int y, data::Color color) {
  for (int i = 0; i < 10'000; ++i) {
    if (!loop.Step()) return false;
    if (loop.Screen().At(x, y) == color) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

}  // namespace halvorn::testing
