#include "ui/main_screen/command_buffer.h"

#include <utility>

#include "ui/pad/pad_keys.h"

namespace halvorn::ui {

namespace {

using platform::Key;
using platform::Modifier;

// A held arrow key moves again every 12 ticks from its 13th tick on.
constexpr int kRepeatTicks = 12;

// A rule's key with no modifier needed.
constexpr std::optional<Modifier> kAlone = std::nullopt;

// One rule of the keyboard: the key, the modifier that must be down with it (when the key went
// down, or in the tick that shows it, whichever key of the chord came first), and whether the
// key counts on its repeats instead of the tick it went down.
struct Rule {
  Key key;
  std::optional<Modifier> modifier;
  bool repeating;
  Command command;
};

// In the order in which they are tested.
constexpr Rule kRules[] = {
    {Key::Q, Modifier::Control, false, Command::CmdQuit},  // first: IsQuitPressed asks it
    {Key::F, kAlone, false, Command::CmdFreeze},
    {Key::Slash, Modifier::Shift, false, Command::CmdStatusReport},
    {Key::Space, kAlone, false, Command::CmdUnitInfo},
    {Key::G, kAlone, false, Command::CmdGeneralInfo},
    {Key::C, kAlone, false, Command::CmdCityInfo},
    {Key::T, kAlone, false, Command::CmdToggleUnits},
    {Key::O, kAlone, false, Command::CmdOverviewMap},
    {Key::B, kAlone, false, Command::CmdFlashback},
    {Key::W, kAlone, false, Command::CmdLastMessageUnit},
    {Key::Comma, Modifier::Shift, false, Command::CmdSlower},
    {Key::Period, Modifier::Shift, false, Command::CmdFaster},
    {Key::U, kAlone, false, Command::CmdSwapUnitDisplay},
    {Key::Q, kAlone, false, Command::CmdSwitchSides},
    {Key::R, kAlone, false, Command::CmdOrderReserve},
    {Key::D, kAlone, false, Command::CmdOrderDefend},
    {Key::A, kAlone, false, Command::CmdOrderAttack},
    {Key::M, kAlone, false, Command::CmdOrderMove},
    {Key::H, kAlone, false, Command::CmdSetObjective},
    {Key::ArrowDown, kAlone, false, Command::CmdCursorDown},
    {Key::ArrowDown, kAlone, true, Command::CmdCursorDown2},
    {Key::ArrowUp, kAlone, false, Command::CmdCursorUp},
    {Key::ArrowUp, kAlone, true, Command::CmdCursorUp2},
    {Key::ArrowRight, kAlone, false, Command::CmdCursorRight},
    {Key::ArrowRight, kAlone, true, Command::CmdCursorRight2},
    {Key::ArrowLeft, kAlone, false, Command::CmdCursorLeft},
    {Key::ArrowLeft, kAlone, true, Command::CmdCursorLeft2},
    {Key::S, kAlone, false, Command::CmdSave},
    {Key::L, kAlone, false, Command::CmdLoad},
    {Key::F12, Modifier::Shift, false, Command::CmdFastForward},
    {Key::F12, kAlone, false, Command::CmdTurbo},
    {Key::Escape, kAlone, false, Command::CmdDismiss},
    {Key::F1, kAlone, false, Command::CmdKeyList},
};

// What only the pad does on the map, after every key.
constexpr std::pair<PadAction, Command> kPadRules[] = {
    {PadAction::Choose, Command::CmdChoose},
    {PadAction::Dismiss, Command::CmdDismiss},
};

bool Holds(const PadKeys& keys, const Rule& rule) {
  const int ticks = keys.KeyDuration(rule.key);
  const bool triggered = rule.repeating ? ticks > 1 && ticks % kRepeatTicks == 1 : ticks == 1;
  return triggered && (!rule.modifier || keys.WasPressedWith(rule.key, *rule.modifier) ||
                       keys.IsModifierDown(*rule.modifier));
}

}  // namespace

bool IsQuitPressed(const platform::Input& input) {
  return Holds(PadKeys(input, PadScreen::Map), kRules[0]);
}

std::optional<Command> TriggeredCommand(const platform::Input& input) {
  const PadKeys keys(input, PadScreen::Map);
  for (const Rule& rule : kRules) {
    if (Holds(keys, rule)) return rule.command;
  }
  for (const auto& [action, command] : kPadRules) {
    if (keys.IsActionJustPressed(action)) return command;
  }
  return std::nullopt;
}

void CommandBuffer::Update(const platform::Input& input) {
  const auto command = TriggeredCommand(input);
  if (command && commands_.size() < size_) commands_.push_back(*command);
}

std::optional<Command> CommandBuffer::Take() {
  if (commands_.empty()) return std::nullopt;
  const Command command = commands_.front();
  commands_.pop_front();
  return command;
}

}  // namespace halvorn::ui
