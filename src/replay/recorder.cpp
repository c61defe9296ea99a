/*
 * Passes calls on to the game and writes each tick's input to the replay on the way.
 */
#include "replay/recorder.h"

#include "base/log.h"

namespace halvorn::replay {

platform::Size Recorder::Layout(int outsideWidth, int outsideHeight) {
  return game_.Layout(outsideWidth, outsideHeight);
}

Result<platform::Flow> Recorder::Update(const platform::Input& input) {
  for (const platform::InputEvent& event : input.TickEvents()) writer_.Add(event);
  // Closes the events before it: ReplayCursor::NextTick gathers up to this mark.
  writer_.Add(Tick{});
  auto updated = game_.Update(input);
  // Flushed before a failed update is returned too.
  if (auto flushed = writer_.Flush(); !flushed && !failed_) {
    failed_ = true;
    Logf("the replay is no longer recorded ({})", flushed.error());
  }
  return updated;
}

void Recorder::Draw(platform::Image& screen) {
  game_.Draw(screen);
}

}  // namespace halvorn::replay
