/*
 * Translates the keyboard's state into game commands and queues them. Each update scans the rule
 * table from the top and takes the first rule that holds, so one update adds at most one command.
 * The queue has a size limit and hands commands out oldest first, which lets the consumer work at
 * its own pace.
 */
#include "ui/command_buffer.h"

namespace halvorn::ui {

namespace {

using platform::Key;

// A held arrow key moves again every 12 ticks from its 13th tick on.
constexpr int kRepeatTicks = 12;

// None means that modifiers are not looked at, not that they must be up. Control with Q therefore
// also satisfies the plain Q rule, and quitting works because its rule stands earlier in the
// table.
enum class Modifier { None, Shift, Control };

// One rule of the keyboard: the key, the modifier that must be held with it, and whether the
// key counts on its repeats instead of the tick it went down.
struct Rule {
  Key key;
  Modifier modifier;
  bool repeating;
  Command command;
};

// In the order in which they are tested.
constexpr Rule kRules[] = {
    {Key::Q, Modifier::Control, false, Command::CmdQuit},
    {Key::F, Modifier::None, false, Command::CmdFreeze},
    {Key::Slash, Modifier::Shift, false, Command::CmdStatusReport},
    {Key::Space, Modifier::None, false, Command::CmdUnitInfo},
    {Key::G, Modifier::None, false, Command::CmdGeneralInfo},
    {Key::C, Modifier::None, false, Command::CmdCityInfo},
    {Key::T, Modifier::None, false, Command::CmdToggleUnits},
    {Key::O, Modifier::None, false, Command::CmdOverviewMap},
    {Key::B, Modifier::None, false, Command::CmdFlashback},
    {Key::W, Modifier::None, false, Command::CmdLastMessageUnit},
    {Key::Comma, Modifier::Shift, false, Command::CmdSlower},
    {Key::Period, Modifier::Shift, false, Command::CmdFaster},
    {Key::U, Modifier::None, false, Command::CmdSwapUnitDisplay},
    {Key::Q, Modifier::None, false, Command::CmdSwitchSides},
    {Key::R, Modifier::None, false, Command::CmdOrderReserve},
    {Key::D, Modifier::None, false, Command::CmdOrderDefend},
    {Key::A, Modifier::None, false, Command::CmdOrderAttack},
    {Key::M, Modifier::None, false, Command::CmdOrderMove},
    {Key::H, Modifier::None, false, Command::CmdSetObjective},
    {Key::ArrowDown, Modifier::None, false, Command::CmdCursorDown},
    {Key::ArrowDown, Modifier::None, true, Command::CmdCursorDown2},
    {Key::ArrowUp, Modifier::None, false, Command::CmdCursorUp},
    {Key::ArrowUp, Modifier::None, true, Command::CmdCursorUp2},
    {Key::ArrowRight, Modifier::None, false, Command::CmdCursorRight},
    {Key::ArrowRight, Modifier::None, true, Command::CmdCursorRight2},
    {Key::ArrowLeft, Modifier::None, false, Command::CmdCursorLeft},
    {Key::ArrowLeft, Modifier::None, true, Command::CmdCursorLeft2},
    {Key::S, Modifier::None, false, Command::CmdSave},
    {Key::L, Modifier::None, false, Command::CmdLoad},
    {Key::F12, Modifier::None, false, Command::CmdTurbo},
};

// Either side will do, held for however long. A modifier pressed after its key comes too late,
// because the key's own first tick has passed by then.
bool Held(const platform::Input& input, Key left, Key right) {
  return input.KeyDuration(left) > 0 || input.KeyDuration(right) > 0;
}

bool Holds(const platform::Input& input, const Rule& rule) {
  const int ticks = input.KeyDuration(rule.key);
  // A repeating rule holds at ticks 13, 25, 37 and so on. Tick 1 also leaves remainder 1, so ticks
  // > 1 keeps it for the non-repeating rule of the same key.
  const bool triggered = rule.repeating ? ticks > 1 && ticks % kRepeatTicks == 1 : ticks == 1;
  if (!triggered) return false;
  switch (rule.modifier) {
    case Modifier::Shift:
      return Held(input, Key::ShiftLeft, Key::ShiftRight);
    case Modifier::Control:
      return Held(input, Key::ControlLeft, Key::ControlRight);
    case Modifier::None:
      return true;
  }
  return false;
}

}  // namespace

// When two keys go down in the same tick, the rule further down the table loses its press: at the
// next tick that key's duration is no longer 1.
std::optional<Command> TriggeredCommand(const platform::Input& input) {
  for (const Rule& rule : kRules) {
    if (Holds(input, rule)) return rule.command;
  }
  return std::nullopt;
}

void CommandBuffer::Update(const platform::Input& input) {
  const auto command = TriggeredCommand(input);
  // With size_ commands waiting, the new one is dropped and the older ones stay.
  if (command && commands_.size() < size_) commands_.push_back(*command);
}

std::optional<Command> CommandBuffer::Take() {
  if (commands_.empty()) return std::nullopt;
  // Copied before pop_front, which destroys the element that front refers to.
  const Command command = commands_.front();
  commands_.pop_front();
  return command;
}

}  // namespace halvorn::ui
