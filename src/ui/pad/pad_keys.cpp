/*
 * Answers a screen's key questions by joining the keyboard's state with that of the pad controls
 * bound to the key. It keeps no state of its own: each call scans the binding table for the
 * screen, so the answers follow the input object. Bindings to a PadAction are reached through
 * ActionDuration alone.
 */
#include "ui/pad/pad_keys.h"

#include <algorithm>

namespace halvorn::ui {

namespace {

// The screen's bindings that press the key, each with the chord it presses.
template <typename Visit>
void forEachChord(PadScreen screen, platform::Key key, Visit visit) {
  for (const PadBinding& binding : PadBindings()) {
    const auto* chord = std::get_if<KeyChord>(&binding.does);
    if (binding.screen == screen && chord != nullptr && chord->key == key) {
      visit(binding.control, *chord);
    }
  }
}

}  // namespace

// The chord's modifiers are ignored here; only WasPressedWith looks at them. As the longest hold
// wins, pressing a control while its key has been down for 5 ticks yields no new press.
int PadKeys::KeyDuration(platform::Key key) const {
  int ticks = input_.KeyDuration(key);
  forEachChord(screen_, key, [&](platform::PadControl control, const KeyChord&) {
    ticks = std::max(ticks, input_.PadDuration(control));
  });
  return ticks;
}

bool PadKeys::IsKeyJustReleased(platform::Key key) const {
  bool released = input_.IsKeyJustReleased(key);
  forEachChord(screen_, key, [&](platform::PadControl control, const KeyChord&) {
    released = released || input_.IsPadJustReleased(control);
  });
  // Releasing the control while the key is still down isn't a release.
  return released && KeyDuration(key) == 0;
}

bool PadKeys::WasPressedWith(platform::Key key, platform::Modifier modifier) const {
  bool pressed = input_.WasPressedWith(key, modifier);
  forEachChord(screen_, key, [&](platform::PadControl control, const KeyChord& chord) {
    pressed = pressed || (input_.PadDuration(control) > 0 &&
                          (chord.modifiers & static_cast<uint8_t>(modifier)) != 0);
  });
  return pressed;
}

bool PadKeys::AnyKeyJustPressed() const {
  for (int key = 0; key < platform::kKeyCount; ++key) {
    // Controls bound to a PadAction press no key and so don't count.
    if (IsKeyJustPressed(static_cast<platform::Key>(key))) return true;
  }
  return false;
}

int PadKeys::ActionDuration(PadAction action) const {
  int ticks = 0;
  for (const PadBinding& binding : PadBindings()) {
    const auto* bound = std::get_if<PadAction>(&binding.does);
    if (binding.screen == screen_ && bound != nullptr && *bound == action) {
      ticks = std::max(ticks, input_.PadDuration(binding.control));
    }
  }
  return ticks;
}

}  // namespace halvorn::ui
