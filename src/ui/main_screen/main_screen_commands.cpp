// The player's commands on the main screen: keys through the command buffer, and the mouse.
#include <fmt/format.h>

#include "data/word_list.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {

namespace {

data::OrderType orderOf(Command command) {
  switch (command) {
    case Command::CmdOrderDefend:
      return data::OrderType::Defend;
    case Command::CmdOrderAttack:
      return data::OrderType::Attack;
    case Command::CmdOrderMove:
      return data::OrderType::Move;
    default:
      return data::OrderType::Reserve;
  }
}

}  // namespace

platform::Flow MainScreen::perform(Command command) {
  switch (command) {
    case Command::CmdFreeze:
      if (gameOver_) return {};
      isFrozen_ = !isFrozen_;
      setStatus(isFrozen_ ? "FROZEN" : "UNFROZEN");
      idleTicksLeft_ = 0;
      return {};
    case Command::CmdStatusReport:
      if (gameOver_) {
        const sim::FinalResult result = gameState_.FinalResults(playerSide_);
        onGameOver_(result.result, result.difficulty, result.rank);
        return {};
      }
      showStatusReport();
      break;
    case Command::CmdUnitInfo:
      showUnitInfo();
      break;
    case Command::CmdGeneralInfo:
      showGeneralInfo();
      break;
    case Command::CmdCityInfo:
      showCityInfo();
      break;
    case Command::CmdToggleUnits:
      toggleHideUnits();
      break;
    case Command::CmdLastMessageUnit:
      showLastMessageUnit();
      break;
    case Command::CmdSlower:
    case Command::CmdFaster:
      if (gameOver_) return {};
      idleTicksLeft_ = delayTicks();
      changeGameSpeed(command == Command::CmdFaster);
      return {};
    case Command::CmdSwapUnitDisplay:
      options_.UnitDisplay.value = 1 - options_.UnitDisplay.value;
      break;
    case Command::CmdSwitchSides:
      switchSides();
      break;
    case Command::CmdQuit:
      // Exit ends the simulation where a save holds the game, and saves it.
      return platform::Flow::Quit;
    case Command::CmdCursorDown:
    case Command::CmdCursorDown2:
      moveCursor(0, command == Command::CmdCursorDown ? 1 : 2);
      break;
    case Command::CmdCursorUp:
    case Command::CmdCursorUp2:
      moveCursor(0, command == Command::CmdCursorUp ? -1 : -2);
      break;
    case Command::CmdCursorLeft:
    case Command::CmdCursorLeft2:
      moveCursor(command == Command::CmdCursorLeft ? -1 : -2, 0);
      break;
    case Command::CmdCursorRight:
    case Command::CmdCursorRight2:
      moveCursor(command == Command::CmdCursorRight ? 1 : 2, 0);
      break;
    case Command::CmdOrderReserve:
    case Command::CmdOrderDefend:
    case Command::CmdOrderAttack:
    case Command::CmdOrderMove:
      if (gameOver_) return {};
      tryGiveOrderAtMapCoords(mapView_.GetCursorPosition(), orderOf(command));
      break;
    case Command::CmdSetObjective:
      if (gameOver_) return {};
      trySetObjective(mapView_.GetCursorPosition());
      break;
    case Command::CmdTurbo:
      turboMode_ = !turboMode_;
      return {};
    case Command::CmdFastForward:
      fastForward_ = !fastForward_;
      return {};
    case Command::CmdSave:
      if (!gameOver_) saveGame();
      return {};
    case Command::CmdLoad:
      if (!gameOver_) loadGame();
      return {};
    case Command::CmdOverviewMap:
      showOverviewMap();
      break;
    case Command::CmdFlashback:
      showFlashback();
      break;
    case Command::CmdKeyList:
      showKeyList();
      return {};
    case Command::CmdChoose:
      choose();
      break;
    case Command::CmdDismiss:
      // Clears what is shown and lets the game go on as it was waiting.
      messageBox_.Clear();
      mapView_.HideIcon();
      orderedUnit_.reset();
      return {};
  }
  idleTicksLeft_ = delayTicks();
  return {};
}

void MainScreen::moveCursor(int64_t dx, int64_t dy) {
  const data::MapCoords cursor = mapView_.GetCursorPosition();
  mapView_.SetCursorPosition({cursor.X + dx, cursor.Y + dy});
}

std::optional<data::UnitCoords> MainScreen::pointAt(platform::Point p) {
  const data::UnitCoords xy = mapView_.ScreenCoordsToUnitCoords(p.x, p.y);
  if (!mapView_.AreMapCoordsVisible(data::ToMapCoords(xy))) return std::nullopt;
  mapView_.SetCursorPosition(data::ToMapCoords(xy));
  return xy;
}

void MainScreen::handlePointer(const platform::Input& input) {
  constexpr int kHoldTicks = 30;
  // A drag scrolls the map: its release is no click, its hold opens no menu.
  const bool dragging = scroller_.MouseDragging();
  if (input.IsMouseButtonJustReleased() && !dragging && pointAt(input.Cursor()) &&
      awaitsObjective()) {
    trySetObjective(mapView_.GetCursorPosition());
  }
  if (input.MouseButtonDuration() > kHoldTicks && !dragging) {
    if (auto xy = pointAt(input.Cursor())) pickOrder(*xy);
  }
  for (int id : input.JustPressedTouchIDs()) {
    if (pointAt(input.TouchPosition(id))) break;
  }
  if (auto tap = scroller_.TapEnded(); tap && pointAt(*tap) && awaitsObjective()) {
    trySetObjective(mapView_.GetCursorPosition());
  }
  for (int id : input.TouchIDs()) {
    if (input.TouchDuration(id) <= kHoldTicks || scroller_.TouchDragging(id)) continue;
    if (auto xy = pointAt(input.TouchPosition(id))) {
      pickOrder(*xy);
      break;
    }
  }
}

void MainScreen::toggleHideUnits() {
  areUnitsHidden_ = !areUnitsHidden_;
  mapView_.SetUnitsHidden(areUnitsHidden_);
  // The units back, the prompt that asked for them goes.
  if (auto row = promptRow(Prompt::Continue); row && !areUnitsHidden_) messageBox_.ClearRow(*row);
}

void MainScreen::switchSides() {
  playerSide_ = 1 - playerSide_;
  orderedUnit_.reset();
  gameState_.SwitchSides();
  mapView_.HideIcon();
  messageBox_.Clear();
  messageBox_.Print(fmt::format("{} PLAYER:", data::WordAt(rules().Sides, playerSide_)), 2, 0);
  printPrompt(Prompt::Continue, 1);
  if (!areUnitsHidden_) toggleHideUnits();
}

void MainScreen::changeGameSpeed(bool faster) {
  options_.Speed = faster ? options_.Speed.Faster() : options_.Speed.Slower();
  messageBox_.Clear();
  messageBox_.Print("SPEED: " + options_.Speed.String(), 2, 0);
}

void MainScreen::setStatus(std::string_view word) {
  statusBar_.Clear();
  statusBar_.Print(word, 2, 0);
}

}  // namespace halvorn::ui
