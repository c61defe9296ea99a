#pragma once

#include <map>
#include <span>
#include <vector>

#include "base/result.h"
#include "platform/app.h"

namespace halvorn::platform {

// The input of a headless run: the events that arrive before each tick, by tick number (from 0).
using InputScript = std::map<int, std::vector<InputEvent>>;

// The loop of a window without the window: each step is one tick (its input, one update and,
// unless the update failed, one draw), so runs are repeatable frame by frame. Needs no display
// and no sound device.
class HeadlessLoop {
 public:
  // The app lays out its screen for a window of the given size.
  explicit HeadlessLoop(App& app, Size window = {1008, 720});

  // One tick with the events that arrived since the last one. The update's answer: go on, quit or
  // its error.
  Result<Flow> Step(std::span<const InputEvent> events = {});
  // A tick without its draw, for runs that look at few frames: the update alone.
  Result<Flow> Update(std::span<const InputEvent> events = {});
  // Draws the frame of the last tick.
  void Draw();
  // `ticks` steps with the script's events; stops at the first quit or error and returns it.
  Result<Flow> Run(const InputScript& script, int ticks);

  // The last frame drawn.
  const Image& Screen() const { return screen_; }
  // The input as the last tick read it.
  const Input& TickInput() const { return input_; }
  // Ticks taken so far.
  int Ticks() const { return ticks_; }

 private:
  App& app_;
  Size window_;
  Input input_;
  Image screen_{0, 0};
  int ticks_ = 0;
};

}  // namespace halvorn::platform
