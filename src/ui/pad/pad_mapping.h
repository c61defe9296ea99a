#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/input.h"

namespace halvorn::ui {

// The places of the game where the pad's controls mean different things.
enum class PadScreen : uint8_t {
  Lists,        // the scenario and variant lists
  Options,      // the options screen
  Map,          // the main screen's map, between dialogs
  Menu,         // the order menu and the load list
  TextEntry,    // the save dialog's name
  Flashback,    // the flashback
  Overview,     // the overview map
  FinalResult,  // the final result
};

// What the pad does that no key does.
enum class PadAction : uint8_t {
  Previous,        // the list's highlight moves up
  Next,            // the list's highlight moves down
  Choose,          // the highlighted entry, or the map's order or objective at the cursor
  Dismiss,         // the map's report is cleared and a waiting objective forgotten
  NextLetter,      // the letter in the text's cursor cell becomes the next one
  PreviousLetter,  // or the one before
};

// A key and the modifiers held with it, as Input::WasPressedWith tells them.
struct KeyChord {
  platform::Key key;
  uint8_t modifiers = 0;
};

// One control of the pad on one screen: it presses a key (the screen reads it as it reads the
// keyboard) or does what only the pad does; `help` is what the player reads about it.
struct PadBinding {
  PadScreen screen;
  platform::PadControl control;
  std::variant<KeyChord, PadAction> does;
  std::string_view help;
};

// The whole mapping of the pad, screen by screen.
std::span<const PadBinding> PadBindings();

// The mapping as the player reads it (in -help and the README): each screen's controls with
// what they do, controls of the same effect on one line.
std::string PadMappingText();

}  // namespace halvorn::ui
