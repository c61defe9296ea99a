/*
 * Holds the table that ties each screen's pad controls to key chords or pad actions, and prints
 * that table as help text. PadBindings gives out the one table, which PadKeys searches to read
 * input and PadMappingText walks to write the help, so a changed row alters both together. The
 * order of rows matters only to the text, which merges neighbouring rows and expects a screen's
 * rows to stand together.
 */
#include "ui/pad/pad_mapping.h"

#include <fmt/format.h>

#include <array>

namespace halvorn::ui {

// The table's own namespace, so that its short names stay inside it.
namespace pad_table {

using platform::Key;
using enum PadScreen;
using enum platform::PadControl;

// Kept as a bit because WasPressedWith tests a chord's modifiers with a bitwise and.
constexpr auto kShift = static_cast<uint8_t>(platform::Modifier::Shift);

// In the order the help lists them; the controls of one effect follow each other.
constexpr PadBinding kBindings[] = {
    {Lists, Up, PadAction::Previous, "move the highlight"},
    {Lists, Down, PadAction::Next, "move the highlight"},
    {Lists, A, PadAction::Choose, "choose the highlighted entry"},

    {Options, Up, KeyChord{Key::ArrowUp}, "pick the row"},
    {Options, Down, KeyChord{Key::ArrowDown}, "pick the row"},
    {Options, A, KeyChord{Key::ArrowRight}, "change the option"},
    {Options, Right, KeyChord{Key::ArrowRight}, "change the option"},
    {Options, Left, KeyChord{Key::ArrowLeft}, "change the option backwards"},
    {Options, Start, KeyChord{Key::Enter}, "start the game"},

    {Map, Up, KeyChord{Key::ArrowUp}, "move the cursor (held: repeats)"},
    {Map, Down, KeyChord{Key::ArrowDown}, "move the cursor (held: repeats)"},
    {Map, Left, KeyChord{Key::ArrowLeft}, "move the cursor (held: repeats)"},
    {Map, Right, KeyChord{Key::ArrowRight}, "move the cursor (held: repeats)"},
    {Map, A, PadAction::Choose,
     "on one of your units: the order menu; after MOVE or ATTACK: the objective is the "
     "cursor's tile; units off the map: put them back"},
    {Map, B, PadAction::Dismiss, "clear the report, forget the unit waiting for its objective"},
    {Map, X, KeyChord{Key::Space}, "report on the unit under the cursor"},
    {Map, Y, KeyChord{Key::Slash, kShift},
     "the status report; after the game is over, the final result"},
    {Map, LeftBumper, KeyChord{Key::Comma, kShift}, "slower messages"},
    {Map, RightBumper, KeyChord{Key::Period, kShift}, "faster messages"},
    {Map, Back, KeyChord{Key::O}, "the overview map"},
    {Map, Start, KeyChord{Key::F}, "freeze and unfreeze the game"},
    {Map, LeftTrigger, KeyChord{Key::B}, "the flashback"},
    {Map, RightTrigger, KeyChord{Key::F12}, "turbo"},
    {Map, RightStickUp, KeyChord{Key::G}, "the general of the unit under the cursor"},
    {Map, RightStickDown, KeyChord{Key::C}, "the city under the cursor"},
    {Map, RightStickLeft, KeyChord{Key::W}, "go to the unit of the last message"},
    {Map, RightStickRight, KeyChord{Key::F1}, "the list of keys and pad controls"},
    {Map, LeftThumb, KeyChord{Key::S}, "save the game"},
    {Map, RightThumb, KeyChord{Key::L}, "load a game"},
    {Map, Guide, KeyChord{Key::Q}, "hand over to the other side"},

    {Menu, Up, KeyChord{Key::ArrowUp}, "move the highlight"},
    {Menu, Down, KeyChord{Key::ArrowDown}, "move the highlight"},
    {Menu, A, KeyChord{Key::Enter}, "choose"},
    {Menu, B, KeyChord{Key::Escape}, "cancel"},

    {TextEntry, Up, PadAction::NextLetter, "change the letter in the cursor's cell (A-Z, -)"},
    {TextEntry, Down, PadAction::PreviousLetter, "change the letter in the cursor's cell (A-Z, -)"},
    {TextEntry, Right, KeyChord{Key::ArrowRight}, "move on to the next cell"},
    {TextEntry, Left, KeyChord{Key::ArrowLeft}, "back to the cell before"},
    {TextEntry, X, KeyChord{Key::Backspace}, "delete the letter before the cursor"},
    {TextEntry, A, KeyChord{Key::Enter}, "save under the name"},
    {TextEntry, B, KeyChord{Key::Escape}, "cancel"},

    {Flashback, Right, KeyChord{Key::F2}, "next day"},
    {Flashback, Left, KeyChord{Key::F3}, "previous day"},
    {Flashback, B, KeyChord{Key::F4}, "back to the game"},
    {Flashback, LeftTrigger, KeyChord{Key::F4}, "back to the game"},

    {Overview, B, KeyChord{Key::Escape}, "back to the map"},
    {Overview, Back, KeyChord{Key::O}, "back to the map"},

    {FinalResult, A, KeyChord{Key::Enter}, "a new game"},
    {FinalResult, Start, KeyChord{Key::Enter}, "a new game"},
};

}  // namespace pad_table

namespace {

// Indexed by the value of PadScreen, so the titles must keep the enum's order. A screen added
// there needs a title at the same position and a larger array, or the lookup in PadMappingText
// would run past the end.
constexpr std::array<std::string_view, 8> kScreenTitles = {
    "Scenario and variant lists",
    "Options",
    "Map",
    "Order menu and load list",
    "Save name",
    "Flashback",
    "Overview map",
    "Final result",
};

// The column the effects start in.
constexpr size_t kHelpColumn = 28;

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it and
// the references into it.
std::span<const PadBinding> PadBindings() {
  return pad_table::kBindings;
}

std::string PadMappingText() {
  std::string out =
      "Gamepad (HALVORN_PAD_SWAP_AB=1 reads A and B the other way round; Up, Down, Left and "
      "Right\nare the d-pad or the left stick, L3 and R3 a press on the left or right stick):\n";
  const std::span<const PadBinding> bindings = PadBindings();
  // The loop has no step of its own: the inner loop moves i past a whole group. It takes at least
  // one row, since the first row matches itself, so the walk always ends.
  for (size_t i = 0; i < bindings.size();) {
    const PadBinding& first = bindings[i];
    // A title is printed whenever the screen differs from the row before. Rows of one screen split
    // by another screen's would therefore print its title twice.
    if (i == 0 || bindings[i - 1].screen != first.screen) {
      out += fmt::format("  {}\n", kScreenTitles[static_cast<size_t>(first.screen)]);
    }
    // Collects the controls of neighbouring rows with the same screen and the same help text. On
    // the options screen A and Right both say "change the option" and share a line, while Left,
    // with its own wording, starts another. Equal texts that aren't neighbours stay on separate
    // lines, and a small difference in wording is enough to split a group.
    std::string controls;
    for (; i < bindings.size() && bindings[i].screen == first.screen &&
           bindings[i].help == first.help;
         ++i) {
      if (!controls.empty()) controls += ", ";
      controls += platform::PadControlName(bindings[i].control);
    }
    // The four leading spaces count towards the column, so the controls are padded to 28 - 4 = 24
    // characters: a list of 5 gets 19 spaces after it. A longer list isn't cut; it pushes the
    // effect to the right, and at 24 or more no space is left between them.
    out += fmt::format("    {:<{}}{}\n", controls, kHelpColumn - 4, first.help);
  }
  return out;
}

}  // namespace halvorn::ui
