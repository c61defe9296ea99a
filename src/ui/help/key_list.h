#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/key.h"
#include "ui/pad/pad_mapping.h"

namespace halvorn::ui {

// One line of the map's key list: the keys as the player reads them, what they do, and what
// finds the pad's controls that do the same (the pad presses the key, or does the action).
struct KeyHelp {
  std::string_view keys;
  std::optional<platform::Key> key;
  std::optional<PadAction> padAction;
  std::string_view brief;  // on the game's key list screen, upper case, at most 22 characters
  std::string_view help;   // in -help and the manual page
};

// Every key of the map and of the window, in the order the lists show them.
std::span<const KeyHelp> KeyList();

// The pad's controls that do what the line's keys do on the map, by their short names ("X",
// "RS UP"), joined with spaces; the four directions as "D-PAD".
std::string PadControlsOf(const KeyHelp& line);

// The key list as the player reads it in -help and the manual page.
std::string KeyListText();

}  // namespace halvorn::ui
