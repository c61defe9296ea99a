#pragma once

#include "platform/input.h"
#include "ui/pad/pad_mapping.h"

namespace halvorn::ui {

// The keyboard as one screen reads it, with the pad pressing the keys that screen's mapping
// binds its controls to, and the pad's own actions. A key counts as held for as long as it or a
// control bound to it is held (the longest of them), so a control repeats as the key does.
class PadKeys {
 public:
  PadKeys(const platform::Input& input, PadScreen screen) : input_(input), screen_(screen) {}

  int KeyDuration(platform::Key key) const;
  bool IsKeyJustPressed(platform::Key key) const { return KeyDuration(key) == 1; }
  // Let go in this tick, by the key or a control, and nothing holds it any more.
  bool IsKeyJustReleased(platform::Key key) const;
  // As Input::WasPressedWith; a control presses its key with the modifiers of its binding.
  bool WasPressedWith(platform::Key key, platform::Modifier modifier) const;
  bool IsModifierDown(platform::Modifier modifier) const { return input_.IsModifierDown(modifier); }
  // Some key went down in this tick.
  bool AnyKeyJustPressed() const;

  // Ticks the action's controls have been held (the longest of them), 0 when none is.
  int ActionDuration(PadAction action) const;
  bool IsActionJustPressed(PadAction action) const { return ActionDuration(action) == 1; }

 private:
  const platform::Input& input_;
  PadScreen screen_;
};

}  // namespace halvorn::ui
