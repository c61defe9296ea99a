#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "atr/disk_identity.h"
#include "game/game_summary.h"
#include "platform/headless_loop.h"
#include "platform/image.h"
#include "platform/input.h"
#include "replay/recorder.h"
#include "replay/recording_save_store.h"
#include "replay/replay_writer.h"
#include "support/headless_script.h"

namespace halvorn::testing {

// Frames by the tick that drew them, each as a hash of its pixels.
using Frames = std::map<int, uint64_t>;

// FNV-1a over the frame's size and the bytes of its colours: a frame that differs in one pixel
// hashes apart.
inline uint64_t FrameHash(const platform::Image& frame) {
  uint64_t hash = 14695981039346656037u;
  const auto mix = [&](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211u;
  };
  mix(static_cast<uint64_t>(frame.Width()));
  mix(static_cast<uint64_t>(frame.Height()));
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const Color c = frame.At(x, y);
      for (uint8_t byte : {c.r, c.g, c.b, c.a}) mix(byte);
    }
  }
  return hash;
}

// A session as a player would play it: the events before given ticks (counted from 1), how many
// ticks it lasts, and the ticks whose frames are compared.
struct SessionScript {
  std::map<int, std::vector<platform::InputEvent>> events;
  int ticks = 0;
  std::set<int> checked;

  std::vector<platform::InputEvent> EventsBefore(int tick) const {
    auto found = events.find(tick);
    return found == events.end() ? std::vector<platform::InputEvent>{} : found->second;
  }
};

// Through every screen with the keyboard and the mouse: the first scenario and variant, the
// options, then on the main screen the cursor, orders, a held click, a save and a load, the
// flashback, the overview, a side switch, and turbo until past the first midnight.
inline SessionScript ThroughEveryScreen() {
  using platform::Key;
  SessionScript script;
  auto at = [&](int tick, std::vector<platform::InputEvent> events) {
    auto& list = script.events[tick];
    list.insert(list.end(), events.begin(), events.end());
  };
  at(20, Tap(Key::Digit1));  // the first scenario
  at(40, Click(40, 51));     // the first variant's button
  at(60, Tap(Key::ArrowDown));
  at(70, Tap(Key::ArrowRight));
  at(80, Tap(Key::Enter));  // the options as they stand
  at(300, Tap(Key::ArrowRight));
  at(310, Tap(Key::ArrowDown));
  at(320, Tap(Key::M));
  at(330, Tap(Key::D));
  at(340, {platform::CursorEvent{{150, 130}}, platform::MouseButtonEvent{true}});
  at(380, {platform::MouseButtonEvent{false}});
  at(390, Tap(Key::Escape));
  at(400, Tap(Key::Space));
  at(450, Tap(Key::S));  // save as REPLAY
  int tick = 460;
  for (Key key : {Key::R, Key::E, Key::P, Key::L, Key::A, Key::Y, Key::Enter}) {
    at(tick, Tap(key));
    tick += 4;
  }
  at(520, Tap(Key::L));  // load the first save
  at(530, Tap(Key::Enter));
  at(540, Tap(Key::T));
  at(600, Tap(Key::B));  // the flashback
  at(620, Tap(Key::F3));
  at(640, Tap(Key::F4));
  at(660, Tap(Key::O));  // the overview
  at(690, Tap(Key::Space));
  at(720, Tap(Key::Q));  // the other side
  at(740, Tap(Key::T));
  at(760, Tap(Key::F12));  // turbo
  script.ticks = 2'400;
  script.checked = {10, 30, 50, 90, 310, 345, 390, 480, 535, 620, 670, 700, 730, 1'000, 2'400};
  return script;
}

// Records the session of the script on the disk into the file, the saves going to the home
// folder; the frames at the checked ticks. `copyAt` copies the file as it stands after that
// tick, while the recording goes on, as a program killed then would leave it.
struct Recorded {
  Frames frames;
  std::string summary;
};
inline Recorded RecordSession(const atr::FileSystem& disk, const SessionScript& script,
                              const std::filesystem::path& file, int copyAt = -1) {
  auto identity = atr::IdentifyDisk(disk);
  EXPECT_TRUE(identity);
  auto writer =
      replay::ReplayWriter::Create(file, {.engineVersion = "test", .disk = *identity, .seed = 3},
                                   replay::ReplayWriter::Existing::Refuse);
  EXPECT_TRUE(writer);
  HomeSaves home;
  replay::RecordingSaveStore saves(home, **writer);
  ui::Game game(disk, 3, Headless(saves, ui::Loading::InStep));
  replay::Recorder recorder(game, **writer);
  platform::HeadlessLoop loop(recorder);
  Recorded recorded;
  for (int tick = 1; tick <= script.ticks; ++tick) {
    EXPECT_TRUE(loop.Step(script.EventsBefore(tick))) << "tick " << tick;
    if (script.checked.contains(tick)) recorded.frames[tick] = FrameHash(loop.Screen());
    if (tick == copyAt) std::filesystem::copy_file(file, file.string() + ".cut");
  }
  auto summary = game.LastGame();
  if (summary) summary->seconds = 0;
  recorded.summary = summary ? game::SummaryJson(*summary) : "";
  return recorded;
}

}  // namespace halvorn::testing
