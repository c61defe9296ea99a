/*
 * Maps a key to its fixed text name by using the key's numeric value as an index into a constant
 * table.
 */
#include "platform/key.h"

#include <array>

namespace halvorn::platform {

namespace {

// The names must stand in the order of the Key values: the 26 letters take 0 to 25, so value 26
// reads "Digit0". A surplus name fails to compile, but a missing one leaves an empty name at the
// end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",
    "Digit9",
    "Space", "Enter", "Escape", "Backspace", "Delete", "Tab", "Home", "End",
    "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown",
    "Comma", "Period", "Slash", "Minus",
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Semicolon", "Quote", "BracketLeft", "BracketRight", "Backslash", "Equal", "Backquote",
    "Insert", "PageUp", "PageDown", "CapsLock", "NumLock", "ScrollLock", "PrintScreen", "Pause",
    "ContextMenu", "MetaLeft", "MetaRight",
    "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4", "Numpad5", "Numpad6", "Numpad7",
    "Numpad8", "Numpad9",
    "NumpadDecimal", "NumpadDivide", "NumpadMultiply", "NumpadSubtract", "NumpadAdd",
    "NumpadEqual",
    // clang-format on
};

}  // namespace

std::string_view KeyName(Key key) {
  // The index is not range-checked, so the key's value must be below kKeyCount.
  return kNames[static_cast<size_t>(key)];
}

}  // namespace halvorn::platform
