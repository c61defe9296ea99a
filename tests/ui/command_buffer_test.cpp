/*
 * Checks how the input of one tick becomes at most one command, and how commands queue up in a
 * buffer. Events go in through Apply, Tick closes them into the tick, and only then is
 * TriggeredCommand asked, so that order matters in each test. An Input keeps held keys from one
 * tick to the next, which is why cases that must not affect each other use a new one.
 */
#include "ui/main_screen/command_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvorn::ui {
namespace {

using platform::Input;
using platform::Key;
using platform::KeyEvent;

// The command of a tick in which the keys went down together.
std::optional<Command> CommandOf(std::initializer_list<Key> keys) {
  Input input;
  for (Key key : keys) input.Apply(KeyEvent{key, true});
  input.Tick();
  return TriggeredCommand(input);
}

TEST(TriggeredCommand, TheFirstRuleThatHoldsWins) {
  struct Case {
    std::initializer_list<Key> keys;
    std::optional<Command> command;
  };
  // Q alone switches sides, but with either Control key it quits, in whichever order the two went
  // down. Slash, comma and period give nothing without Shift. F with T and H with S show which
  // rule wins when two keys go down together.
  const Case cases[] = {
      {{Key::ControlLeft, Key::Q}, Command::CmdQuit},
      {{Key::ControlRight, Key::Q}, Command::CmdQuit},
      {{Key::Q, Key::ControlLeft}, Command::CmdQuit},  // Control a moment after Q
      {{Key::Q}, Command::CmdSwitchSides},
      {{Key::F, Key::T}, Command::CmdFreeze},
      {{Key::ShiftLeft, Key::Slash}, Command::CmdStatusReport},
      {{Key::Slash, Key::ShiftRight}, Command::CmdStatusReport},
      {{Key::Slash}, std::nullopt},
      {{Key::ShiftRight, Key::Comma}, Command::CmdSlower},
      {{Key::Comma}, std::nullopt},
      {{Key::ShiftLeft, Key::Period}, Command::CmdFaster},
      {{Key::Period}, std::nullopt},
      {{Key::Space}, Command::CmdUnitInfo},
      {{Key::H, Key::S}, Command::CmdSetObjective},
      {{Key::ArrowLeft}, Command::CmdCursorLeft},
      {{Key::F12}, Command::CmdTurbo},
      {{Key::Digit5}, std::nullopt},
  };
  for (const Case& c : cases) {
    // A case without a command prints as -1 if it fails.
    EXPECT_EQ(CommandOf(c.keys), c.command) << static_cast<int>(c.command.value_or(Command{-1}));
  }
}

TEST(TriggeredCommand, EachControlOfThePadGivesItsCommand) {
  using platform::PadControl;
  const std::pair<PadControl, Command> cases[] = {
      {PadControl::Up, Command::CmdCursorUp},
      {PadControl::Down, Command::CmdCursorDown},
      {PadControl::Left, Command::CmdCursorLeft},
      {PadControl::Right, Command::CmdCursorRight},
      {PadControl::A, Command::CmdChoose},
      {PadControl::B, Command::CmdDismiss},
      {PadControl::X, Command::CmdUnitInfo},
      {PadControl::Y, Command::CmdStatusReport},
      {PadControl::LeftBumper, Command::CmdSlower},
      {PadControl::RightBumper, Command::CmdFaster},
      {PadControl::Back, Command::CmdOverviewMap},
      {PadControl::Start, Command::CmdFreeze},
      {PadControl::LeftTrigger, Command::CmdFlashback},
      {PadControl::RightTrigger, Command::CmdTurbo},
      {PadControl::RightStickUp, Command::CmdGeneralInfo},
      {PadControl::RightStickDown, Command::CmdCityInfo},
      {PadControl::RightStickLeft, Command::CmdLastMessageUnit},
      {PadControl::RightStickRight, Command::CmdKeyList},
      {PadControl::LeftThumb, Command::CmdSave},
      {PadControl::RightThumb, Command::CmdLoad},
      {PadControl::Guide, Command::CmdSwitchSides},
  };
  for (const auto& [control, command] : cases) {
    Input input;
    input.Apply(platform::PadEvent{control, true});
    input.Tick();
    EXPECT_EQ(TriggeredCommand(input), command) << platform::PadControlName(control);
    input.Tick();  // held: no command again
    EXPECT_EQ(TriggeredCommand(input), std::nullopt) << platform::PadControlName(control);
  }
}

// A held arrow key or pad direction.
TEST(TriggeredCommand, AHeldArrowMovesAgainEveryTwelveTicks) {
  for (const platform::InputEvent press :
       {platform::InputEvent{KeyEvent{Key::ArrowDown, true}},
        platform::InputEvent{platform::PadEvent{platform::PadControl::Down, true}}}) {
    // The press is applied once and never released, so the later ticks see it as held.
    Input input;
    input.Apply(press);
    std::vector<std::pair<int, Command>> seen;
    for (int tick = 1; tick <= 40; ++tick) {
      input.Tick();
      if (auto command = TriggeredCommand(input)) seen.emplace_back(tick, *command);
    }
    // The first tick gives the plain command and the repeats the one ending in 2, twelve ticks
    // apart: 1, 13, 25, 37. The next would come at 49, past the loop.
    EXPECT_EQ(seen, (std::vector<std::pair<int, Command>>{{1, Command::CmdCursorDown},
                                                          {13, Command::CmdCursorDown2},
                                                          {25, Command::CmdCursorDown2},
                                                          {37, Command::CmdCursorDown2}}));
  }
}

// A quick chord can put a tick between Control going down and Q going down, and Control's
// release in the tick that shows Q: the chord still quits, it does not switch sides.
TEST(TriggeredCommand, AChordCountsAsTypedAcrossTicks) {
  Input input;
  input.Apply(KeyEvent{Key::ControlLeft, true});
  input.Tick();
  EXPECT_EQ(TriggeredCommand(input), std::nullopt);
  // All three events fall into the second tick. Q is already up again when Tick runs, yet its
  // press must count, along with the Control that was down when Q was pressed.
  input.Apply(KeyEvent{Key::Q, true});
  input.Apply(KeyEvent{Key::ControlLeft, false});
  input.Apply(KeyEvent{Key::Q, false});
  input.Tick();
  EXPECT_EQ(TriggeredCommand(input), Command::CmdQuit);
}

TEST(CommandBuffer, KeepsTwentyCommandsAndDropsTheRest) {
  CommandBuffer buffer;
  Input input;
  for (int tick = 0; tick < 25; ++tick) {
    // The key changes each tick and is released after Update, so every tick brings a new press and
    // one command.
    const Key key = tick % 2 == 0 ? Key::R : Key::D;
    input.Apply(KeyEvent{key, true});
    input.Tick();
    buffer.Update(input);
    input.Apply(KeyEvent{key, false});
  }
  EXPECT_EQ(buffer.Size(), 20u);
  // Of 25 commands the first 20 stay. R and D alternate, so a buffer that dropped its five oldest
  // would begin with tick 5, a D, and this Take would give Defend instead of Reserve.
  EXPECT_EQ(buffer.Take(), Command::CmdOrderReserve);
  EXPECT_EQ(buffer.Take(), Command::CmdOrderDefend);
  while (buffer.Size() > 0) buffer.Take();
  EXPECT_EQ(buffer.Take(), std::nullopt);
}

}  // namespace
}  // namespace halvorn::ui
