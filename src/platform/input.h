#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <variant>
#include <vector>

#include "platform/hold_state.h"
#include "platform/key.h"
#include "platform/pad.h"

namespace halvorn::platform {

// A position in logical screen pixels.
struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

struct KeyEvent {
  Key key;
  bool down;

  bool operator==(const KeyEvent&) const = default;
};
// The left mouse button.
struct MouseButtonEvent {
  bool down;

  bool operator==(const MouseButtonEvent&) const = default;
};
struct CursorEvent {
  Point position;

  bool operator==(const CursorEvent&) const = default;
};
// A touch begins or moves (down) or ends.
struct TouchEvent {
  int id;
  Point position;
  bool down;

  bool operator==(const TouchEvent&) const = default;
};
// The mouse wheel turned by whole notches: right and down are positive.
struct WheelEvent {
  int dx;
  int dy;

  bool operator==(const WheelEvent&) const = default;
};

// A modifier key, on either side of the keyboard.
enum class Modifier : uint8_t { Shift = 1, Control = 2 };

// What a device reports between two ticks: the window's callbacks and the headless loop's
// scripts speak the same events.
using InputEvent =
    std::variant<KeyEvent, MouseButtonEvent, CursorEvent, TouchEvent, PadEvent, WheelEvent>;

// The input as the game reads it in one tick.
class Input {
 public:
  void Apply(const InputEvent& event);
  // Advances one tick; called by the loop right before each update.
  void Tick();
  // The events applied between the last tick and the one before it, in order: all this tick
  // was made of, so that a recording of them makes the same ticks again.
  std::span<const InputEvent> TickEvents() const { return tickEvents_; }

  // Nothing happened in this tick, nothing is held and nothing waits to be shown: a screen that
  // changes only with input shows what it showed in the tick before.
  bool Quiet() const;

  // Ticks the key has been held, counting this one; 0 when it is up.
  int KeyDuration(Key key) const { return keys_[index(key)].Duration(); }
  // Went down in this tick.
  bool IsKeyJustPressed(Key key) const { return KeyDuration(key) == 1; }
  bool IsKeyJustReleased(Key key) const { return keys_[index(key)].JustReleased(); }
  // The modifier was down when the key's press shown in this tick was reported: a chord counts
  // as it was typed, even when the modifier is let go before the tick that shows the key.
  bool WasPressedWith(Key key, Modifier modifier) const {
    return KeyDuration(key) > 0 && (pressModifiers_[index(key)] & static_cast<uint8_t>(modifier));
  }
  // The modifier's key on either side is held in this tick.
  bool IsModifierDown(Modifier modifier) const;

  // Ticks the pad's control has been held, counting this one; 0 when it is up.
  int PadDuration(PadControl control) const { return pad_[index(control)].Duration(); }
  bool IsPadJustPressed(PadControl control) const { return PadDuration(control) == 1; }
  bool IsPadJustReleased(PadControl control) const { return pad_[index(control)].JustReleased(); }

  // The last key, button or touch pressed (or the wheel turned) up to this tick was the pad's:
  // what the screens say names the pad's buttons.
  bool PadInUse() const { return padInUse_; }

  int MouseButtonDuration() const { return mouseButton_.Duration(); }
  bool IsMouseButtonJustReleased() const { return mouseButton_.JustReleased(); }
  Point Cursor() const { return cursor_; }
  // The notches the wheel turned in this tick.
  Point Wheel() const { return wheel_; }

  // Touches held in this tick, by ascending identifier, and those of them that began in it.
  std::span<const int> TouchIDs() const { return touchIDs_; }
  std::span<const int> JustPressedTouchIDs() const { return justPressedTouchIDs_; }
  // Ticks a touch has been held, 0 for no such touch; and its last position.
  int TouchDuration(int id) const;
  Point TouchPosition(int id) const;

 private:
  struct Touch {
    HoldState state;
    Point position;
  };
  static size_t index(Key key) { return static_cast<size_t>(key); }
  static size_t index(PadControl control) { return static_cast<size_t>(control); }
  void applyKey(const KeyEvent& event);
  // The modifiers down as reported so far, as a mask of Modifier.
  uint8_t reportedModifiers() const;

  std::array<HoldState, kKeyCount> keys_{};
  // For each key, the modifiers of its presses reported but not yet shown, oldest first, and
  // those of the press shown.
  std::array<std::deque<uint8_t>, kKeyCount> pendingPressModifiers_;
  std::array<uint8_t, kKeyCount> pressModifiers_{};
  std::array<HoldState, kPadControlCount> pad_{};
  HoldState mouseButton_;
  Point cursor_;
  std::map<int, Touch> touches_;
  std::vector<int> touchIDs_;
  std::vector<int> justPressedTouchIDs_;
  Point wheel_;
  bool padInUse_ = false;
  std::vector<InputEvent> pendingEvents_;
  std::vector<InputEvent> tickEvents_;
};

}  // namespace halvorn::platform
