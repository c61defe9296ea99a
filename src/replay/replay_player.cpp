#include "replay/replay_player.h"

namespace halvorn::replay {

using platform::Key;
using platform::Modifier;

platform::Size ReplayPlayer::Layout(int outsideWidth, int outsideHeight) {
  return game_.Layout(outsideWidth, outsideHeight);
}

Result<void> ReplayPlayer::Update(const platform::Input& input) {
  if (input.WasPressedWith(Key::Q, Modifier::Control) && input.IsKeyJustPressed(Key::Q)) {
    return Errorf("QUIT");
  }
  if (input.IsKeyJustPressed(Key::F)) paused_ = !paused_;
  if (paused_ || finished_) return {};
  auto events = cursor_.NextTick();
  if (!events) {
    finished_ = true;
    if (cursor_.Astray()) return Errorf("{}", *cursor_.Astray());
    return {};
  }
  for (const platform::InputEvent& event : *events) recorded_.Apply(event);
  recorded_.Tick();
  auto updated = game_.Update(recorded_);
  cursor_.EndTick();
  if (cursor_.Astray()) return Errorf("{}", *cursor_.Astray());
  return updated;
}

void ReplayPlayer::Draw(platform::Image& screen) {
  game_.Draw(screen);
}

}  // namespace halvorn::replay
