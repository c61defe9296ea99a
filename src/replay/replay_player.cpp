/*
 * Drives a game from recorded ticks in place of the device's input. Each update takes one tick's
 * events from the cursor, applies them to the player's own input, runs the game on that and has
 * the cursor end the tick. The game's save calls may draw on the same cursor during its update, so
 * this order must hold.
 */
#include "replay/replay_player.h"

#include <algorithm>
#include <variant>

namespace halvorn::replay {

using platform::Key;
using platform::Modifier;

namespace {

// A key, a mouse button, a touch or a pad's control went down in the tick.
bool AnythingPressed(const platform::Input& input) {
  return std::ranges::any_of(input.TickEvents(), [](const platform::InputEvent& event) {
    return std::visit(
        [](const auto& e) {
          if constexpr (requires { e.down; }) {
            return e.down;
          } else {
            return false;
          }
        },
        event);
  });
}

}  // namespace

platform::Size ReplayPlayer::Layout(int outsideWidth, int outsideHeight) {
  return game_.Layout(outsideWidth, outsideHeight);
}

Result<platform::Flow> ReplayPlayer::Update(const platform::Input& input) {
  if (input.WasPressedWith(Key::Q, Modifier::Control) && input.IsKeyJustPressed(Key::Q)) {
    return platform::Flow::Quit;
  }
  if (finished_) {
    if (AnythingPressed(input)) return platform::Flow::Quit;
    return {};
  }
  if (input.IsKeyJustPressed(Key::F)) paused_ = !paused_;
  // While paused the cursor is left alone, so the next tick waits and none is skipped.
  if (paused_) return {};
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
  // Going astray outranks the game's own result, even when that was a quit or an error.
  if (cursor_.Astray()) return Errorf("{}", *cursor_.Astray());
  return updated;
}

void ReplayPlayer::Draw(platform::Image& screen) {
  game_.Draw(screen);
}

std::string_view ReplayPlayer::Notice() const {
  if (finished_) return "END";
  return paused_ ? "PAUSED" : "REPLAY";
}

}  // namespace halvorn::replay
