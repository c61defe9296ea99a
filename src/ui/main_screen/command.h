#pragma once

#include <cstdint>

namespace halvorn::ui {

// A command of the main screen, as the keyboard (and the pad) gives it.
enum class Command : int {
  CmdFreeze,
  CmdStatusReport,
  CmdUnitInfo,
  CmdGeneralInfo,
  CmdCityInfo,
  CmdToggleUnits,
  CmdOverviewMap,
  CmdFlashback,
  CmdLastMessageUnit,
  CmdSlower,
  CmdFaster,
  CmdSwapUnitDisplay,
  CmdSwitchSides,
  CmdQuit,
  CmdCursorDown,
  CmdCursorDown2,
  CmdCursorUp,
  CmdCursorUp2,
  CmdCursorLeft,
  CmdCursorLeft2,
  CmdCursorRight,
  CmdCursorRight2,
  CmdOrderReserve,
  CmdOrderDefend,
  CmdOrderAttack,
  CmdOrderMove,
  CmdSetObjective,
  CmdSave,
  CmdLoad,
  CmdTurbo,
  // Shift+F12: as many messages in a tick as the fast-forward takes.
  CmdFastForward,
  // The pad's own: the order menu, the objective or the units back, by what the map waits for.
  CmdChoose,
  // Escape or the pad's B: the report cleared, and a unit waiting for its objective forgotten.
  CmdDismiss,
  // F1: the list of keys and pad controls.
  CmdKeyList,
};

}  // namespace halvorn::ui
