// The player's commands on the main screen: keys through the command buffer, and the mouse.
#include <fmt/format.h>

#include "base/fatal.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {

// Quit is answered first because the table's actions return nothing and could not pass it on. For
// the rest, the wait is set after the action has run, so it replaces any idle count the action
// left; an action that sets its own count has to be marked GoOn.
platform::Flow MainScreen::perform(Command command) {
  // Exit ends the simulation where a save holds the game, and saves it.
  if (command == Command::CmdQuit) return platform::Flow::Quit;
  const CommandAction action = actionOf(command);
  if (gameOver_ && action.play == Play::WhileTheGameGoesOn) return platform::Flow::Continue;
  action.run(*this);
  if (action.then == Then::Wait) idleTicksLeft_ = delayTicks();
  return platform::Flow::Continue;
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// CommandAction; the screen comes in as their argument. A new command needs a case here, or
// perform ends in the Fatalf below.
MainScreen::CommandAction MainScreen::actionOf(Command command) {
  using enum Command;
  using S = MainScreen&;
  constexpr Play always = Play::Always, playing = Play::WhileTheGameGoesOn;
  constexpr Then wait = Then::Wait, goOn = Then::GoOn;
  switch (command) {
    case CmdFreeze:
      return {[](S s) { s.toggleFreeze(); }, playing, goOn};
    case CmdStatusReport:
      return {[](S s) { s.showStatusReportOrResults(); }, always, wait};
    case CmdUnitInfo:
      return {[](S s) { s.showUnitInfo(); }, always, wait};
    case CmdGeneralInfo:
      return {[](S s) { s.showGeneralInfo(); }, always, wait};
    case CmdCityInfo:
      return {[](S s) { s.showCityInfo(); }, always, wait};
    case CmdToggleUnits:
      return {[](S s) { s.toggleHideUnits(); }, always, wait};
    case CmdOverviewMap:
      return {[](S s) { s.showOverviewMap(); }, always, wait};
    case CmdFlashback:
      return {[](S s) { s.showFlashback(); }, always, wait};
    case CmdLastMessageUnit:
      return {[](S s) { s.showLastMessageUnit(); }, always, wait};
    case CmdSlower:
      return {[](S s) { s.changeGameSpeed(false); }, playing, goOn};
    case CmdFaster:
      return {[](S s) { s.changeGameSpeed(true); }, playing, goOn};
    case CmdSwapUnitDisplay:
      return {[](S s) { s.swapUnitDisplay(); }, always, wait};
    case CmdSwitchSides:
      return {[](S s) { s.switchSides(); }, always, wait};
    case CmdQuit:
      return {[](S) {}, always, goOn};  // performed above
    case CmdCursorDown:
      return {[](S s) { s.moveCursor(0, 1); }, always, wait};
    case CmdCursorDown2:
      return {[](S s) { s.moveCursor(0, 2); }, always, wait};
    case CmdCursorUp:
      return {[](S s) { s.moveCursor(0, -1); }, always, wait};
    case CmdCursorUp2:
      return {[](S s) { s.moveCursor(0, -2); }, always, wait};
    case CmdCursorLeft:
      return {[](S s) { s.moveCursor(-1, 0); }, always, wait};
    case CmdCursorLeft2:
      return {[](S s) { s.moveCursor(-2, 0); }, always, wait};
    case CmdCursorRight:
      return {[](S s) { s.moveCursor(1, 0); }, always, wait};
    case CmdCursorRight2:
      return {[](S s) { s.moveCursor(2, 0); }, always, wait};
    case CmdOrderReserve:
      return {[](S s) { s.orderAtCursor(data::OrderType::Reserve); }, playing, wait};
    case CmdOrderDefend:
      return {[](S s) { s.orderAtCursor(data::OrderType::Defend); }, playing, wait};
    case CmdOrderAttack:
      return {[](S s) { s.orderAtCursor(data::OrderType::Attack); }, playing, wait};
    case CmdOrderMove:
      return {[](S s) { s.orderAtCursor(data::OrderType::Move); }, playing, wait};
    case CmdSetObjective:
      return {[](S s) { s.trySetObjective(s.mapView_.GetCursorPosition()); }, playing, wait};
    case CmdSave:
      return {[](S s) { s.saveGame(); }, playing, goOn};
    case CmdLoad:
      return {[](S s) { s.loadGame(); }, playing, goOn};
    // Turbo drops waits and animations; fast-forward does too, and also keeps taking messages
    // within a tick until 250 more have come or the game is over.
    case CmdTurbo:
      return {[](S s) { s.turboMode_ = !s.turboMode_; }, always, goOn};
    case CmdFastForward:
      return {[](S s) { s.fastForward_ = !s.fastForward_; }, always, goOn};
    case CmdChoose:
      return {[](S s) { s.choose(); }, always, wait};
    case CmdDismiss:
      return {[](S s) { s.dismiss(); }, always, goOn};
    case CmdKeyList:
      return {[](S s) { s.showKeyList(); }, always, goOn};
  }
  Fatalf("no action for command {}", static_cast<int>(command));
}

void MainScreen::toggleFreeze() {
  isFrozen_ = !isFrozen_;
  setStatus(isFrozen_ ? "FROZEN" : "UNFROZEN");
  // With no idle ticks left, unfreezing lets Update take messages in the same tick, unless the
  // units are hidden.
  idleTicksLeft_ = 0;
}

void MainScreen::showStatusReportOrResults() {
  if (!gameOver_) return showStatusReport();
  const sim::FinalResult result = gameState_.FinalResults(playerSide_);
  // The callback must not destroy this screen before it returns, since perform still writes the
  // idle count afterwards.
  onGameOver_(result.result, result.difficulty, result.rank);
}

void MainScreen::swapUnitDisplay() {
  // Swaps 0 and 1, and relies on the value being one of the two.
  options_.UnitDisplay.value = 1 - options_.UnitDisplay.value;
}

void MainScreen::orderAtCursor(data::OrderType order) {
  tryGiveOrderAtMapCoords(mapView_.GetCursorPosition(), order);
}

void MainScreen::dismiss() {
  // Clears what is shown and lets the game go on as it was waiting.
  messageBox_.Clear();
  mapView_.HideIcon();
  orderedUnit_.reset();
}

void MainScreen::moveCursor(int64_t dx, int64_t dy) {
  const data::MapCoords cursor = mapView_.GetCursorPosition();
  mapView_.SetCursorPosition({cursor.X + dx, cursor.Y + dy});
}

// Going through unit coordinates and back puts the cursor on a tile rather than on the raw point.
// A point outside the view leaves the cursor alone and gives nothing, which stops the callers'
// conditions before they set an objective or open a menu.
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
  // The order of these tests matters: pointAt moves the cursor as it answers, so a plain click
  // moves it even when no unit awaits an objective, and trySetObjective then reads the new
  // position.
  if (input.IsMouseButtonJustReleased() && !dragging && pointAt(input.Cursor()) &&
      awaitsObjective()) {
    trySetObjective(mapView_.GetCursorPosition());
  }
  // The comparison is strict, so a press of 30 ticks is still no hold and 31 is the first that
  // opens the menu. Once a list box is open, Update returns before it gets here, so a button kept
  // down does not pick again.
  if (input.MouseButtonDuration() > kHoldTicks && !dragging) {
    if (auto xy = pointAt(input.Cursor())) pickOrder(*xy);
  }
  // Only the first new touch that lands in the view moves the cursor.
  for (int id : input.JustPressedTouchIDs()) {
    if (pointAt(input.TouchPosition(id))) break;
  }
  // The objective waits for the tap to end, because a touch that has just begun may still become a
  // drag.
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

// Hiding the units also pauses the game, as Update takes no messages while they are hidden. The
// continue prompt is not printed here; keepContinuePromptInView sees to it.
void MainScreen::toggleHideUnits() {
  areUnitsHidden_ = !areUnitsHidden_;
  mapView_.SetUnitsHidden(areUnitsHidden_);
  // The units back, the prompt that asked for them goes.
  if (auto row = promptRow(Prompt::Continue); row && !areUnitsHidden_) messageBox_.ClearRow(*row);
}

void MainScreen::switchSides() {
  playerSide_ = playerSide_.Other();
  // The unit last ordered belongs to the side just left, so it must not receive the new player's
  // objective.
  orderedUnit_.reset();
  gameState_.SwitchSides();
  mapView_.HideIcon();
  messageBox_.Clear();
  messageBox_.Print(fmt::format("{} PLAYER:", rules().SideName(playerSide_)), 2, 0);
  printPrompt(Prompt::Continue, 1);
  // The guard matters because this is a toggle: with the units already hidden, a call would bring
  // them back and erase the prompt just printed.
  if (!areUnitsHidden_) toggleHideUnits();
}

// Both speed commands are marked GoOn in the table; Wait would overwrite the count set here with
// the new speed's delay.
void MainScreen::changeGameSpeed(bool faster) {
  // The wait is the old speed's: the word of the new one shows that long.
  idleTicksLeft_ = delayTicks();
  options_.Speed = faster ? options_.Speed.Faster() : options_.Speed.Slower();
  messageBox_.Clear();
  messageBox_.Print("SPEED: " + options_.Speed.String(), 2, 0);
}

// The whole bar is cleared first, so the word replaces whatever stood there.
void MainScreen::setStatus(std::string_view word) {
  statusBar_.Clear();
  statusBar_.Print(word, 2, 0);
}

}  // namespace halvorn::ui
