/*
 * Holds the one table of key help and derives the texts shown to the player from it. The pad's
 * controls are not written in the table: they are looked up in the pad bindings through each
 * line's key or action, so a changed binding shows up in the help by itself. KeyListText joins
 * both into plain text for the command line and the manual.
 */
#include "ui/help/key_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace halvorn::ui {

namespace {

using platform::Key;

// In the order the lists show them; the mouse's lines last.
constexpr std::array<KeyHelp, 28> kKeyList = {{
    {"ARROWS", Key::ArrowUp, {}, "MOVE THE CURSOR", "move the map cursor (held: repeats)"},
    {"M A D R",
     {},
     {},
     "MOVE/ATTACK/DEF./RES.",
     "order the unit under the cursor to move, attack, defend or go into reserve"},
    {"H",
     {},
     {},
     "OBJECTIVE AT CURSOR",
     "the objective of the unit just ordered: the cursor's tile"},
    {"",
     {},
     PadAction::Choose,
     "MENU, OBJECTIVE, BACK",
     "the order menu on your unit; after MOVE or ATTACK from it, the objective; units off the "
     "map: put them back"},
    {"ESCAPE", Key::Escape, PadAction::Dismiss, "CANCEL ORDER, CLEAR",
     "clear the report and forget the unit waiting for its objective"},
    {"SPACE",
     Key::Space,
     {},
     "UNIT REPORT",
     "report on the unit under the cursor (an enemy's only when in contact)"},
    {"G", Key::G, {}, "GENERAL", "the general of the unit under the cursor"},
    {"C", Key::C, {}, "CITY", "the city under the cursor"},
    {"?",
     Key::Slash,
     {},
     "STATUS, FINAL RESULT",
     "the status report; after the game is over, the final result"},
    {"W", Key::W, {}, "LAST MESSAGE'S UNIT", "go to the unit of the last message"},
    {"F", Key::F, {}, "FREEZE, UNFREEZE", "freeze and unfreeze the game"},
    {"<", Key::Comma, {}, "SLOWER MESSAGES", "slower messages (Shift and comma)"},
    {">", Key::Period, {}, "FASTER MESSAGES", "faster messages (Shift and period)"},
    {"F12", Key::F12, {}, "TURBO", "turbo: no waits and no animations"},
    {"SHIFT+F12",
     {},
     {},
     "FAST-FORWARD",
     "fast-forward: many messages a tick, the clock racing; every key still acts at once"},
    {"U", Key::U, {}, "SYMBOLS OR ICONS", "unit symbols or icons"},
    {"T",
     Key::T,
     {},
     "UNITS OFF, ON THE MAP",
     "take the units out of view and put them back (the game waits meanwhile)"},
    {"Q", Key::Q, {}, "HAND OVER", "hand over to the other side (two players at one screen)"},
    {"O",
     Key::O,
     {},
     "OVERVIEW MAP",
     "the overview map of the whole area; any key returns, a click returns to the place"},
    {"B", Key::B, {}, "FLASHBACK", "the flashback: F2 and F3 step through the days, F4 returns"},
    {"S", Key::S, {}, "SAVE", "save the game (names of up to eight letters A-Z and -)"},
    {"L", Key::L, {}, "LOAD", "load a game"},
    {"F1", Key::F1, {}, "THIS LIST", "the list of keys and pad controls; any key returns"},
    {"F10", {}, {}, "SCREENSHOT", "save the screen as a PNG in ~/Pictures (or the home folder)"},
    {"F11", {}, {}, "FULL SCREEN", "full screen on and off (Alt+Enter too)"},
    {"CTRL+Q", {}, {}, "QUIT", "quit, from every screen and dialog"},
    {"CLICK",
     {},
     {},
     "CURSOR; HOLD: ORDERS",
     "mouse or touch: the cursor to the tile; held on your unit, the order menu; after MOVE or "
     "ATTACK from it, the objective"},
    {"DRAG",
     {},
     {},
     "SCROLL (WHEEL, EDGE)",
     "mouse or touch: scroll the map; the wheel and the pointer resting at the map's edge "
     "scroll it too"},
}};

// Makes a control's name fit a narrow column, in upper case.
std::string ShortName(platform::PadControl control) {
  std::string name(platform::PadControlName(control));
  // The prefix is 12 characters long, so "right stick up" becomes "RS up" here and "RS UP" below.
  if (name.starts_with("right stick ")) name = "RS " + name.substr(12);
  // Shifts only the ASCII letters a to z, by the 32 that separates them from A to Z; digits,
  // blanks and signs stay as they are.
  std::ranges::transform(name, name.begin(),
                         [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  return name;
}

bool IsDirection(platform::PadControl control) {
  using enum platform::PadControl;
  return control == Up || control == Down || control == Left || control == Right;
}

}  // namespace

std::span<const KeyHelp> KeyList() {
  // The table has static storage, so the span stays valid for the whole run.
  return kKeyList;
}

std::string PadControlsOf(const KeyHelp& line) {
  std::vector<std::string> names;
  for (const PadBinding& binding : PadBindings()) {
    // A control may do something else on other screens, and this list is about the map.
    if (binding.screen != PadScreen::Map) continue;
    const auto* chord = std::get_if<KeyChord>(&binding.does);
    const auto* action = std::get_if<PadAction>(&binding.does);
    // An empty optional equals no value, so a line with neither key nor action, such as "H",
    // matches no binding and gets an empty text. Of a chord only the key is compared.
    const bool same = (chord != nullptr && line.key == chord->key) ||
                      (action != nullptr && line.padAction == *action);
    if (!same) continue;
    // The directions share one name, so several of them bound to the same line would repeat
    // "D-PAD"; the search below keeps the first. Names stay in the order of the bindings.
    std::string name = IsDirection(binding.control) ? "D-PAD" : ShortName(binding.control);
    if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
  }
  return fmt::format("{}", fmt::join(names, " "));
}

std::string KeyListText() {
  std::string out = "Keys on the map (the pad's controls for the same in brackets):\n";
  for (const KeyHelp& line : KeyList()) {
    const std::string pad = PadControlsOf(line);
    // A line without keys shows just its pad controls in brackets, one without pad controls just
    // its keys, and the others show both.
    const std::string keys = line.keys.empty() ? fmt::format("({})", pad)
                             : pad.empty()     ? std::string(line.keys)
                                               : fmt::format("{} ({})", line.keys, pad);
    // The help text starts after two blanks and a 24-character column: "H" is followed by 23
    // blanks. A longer key text is not cut but pushes the help to the right.
    out += fmt::format("  {:<24}{}\n", keys, line.help);
  }
  return out;
}

}  // namespace halvorn::ui
