// The player's commands on the main screen: keys through the command buffer, and the mouse.
#include <fmt/format.h>

#include "data/word_list.h"
#include "ui/main_screen.h"

namespace halvorn::ui {

// Carries out the player's commands, from keys through perform and from the mouse through
// handlePointer. Commands that leave the switch by break start the wait for the next message anew,
// while those that return set their own wait or leave it alone. Some commands do nothing once
// gameOver_ is set, and the status report then hands over the final result instead. Hiding the
// units, switching sides and changing speed each update the screen's own state together with the
// game state or options behind it.
Result<void> MainScreen::perform(Command command) {
  switch (command) {
    case Command::CmdFreeze:
      if (gameOver_) return {};
      isFrozen_ = !isFrozen_;
      setStatus(isFrozen_ ? "FROZEN" : "UNFROZEN");
      // No wait is left over, whether the game was just frozen or released.
      idleTicksLeft_ = 0;
      return {};
    case Command::CmdStatusReport:
      if (gameOver_) {
        // After the end, the same command passes the result, difficulty and rank for the player's
        // side to the callback and prints no report.
        const sim::FinalResult result = gameState_.FinalResults(playerSide_);
        onGameOver_(result.result, result.difficulty, result.rank);
        return {};
      }
      showStatusReport();
      break;
    case Command::CmdToggleUnits:
      toggleHideUnits();
      break;
    case Command::CmdSlower:
    case Command::CmdFaster:
      if (gameOver_) return {};
      idleTicksLeft_ = delayTicks();
      changeGameSpeed(command == Command::CmdFaster);
      return {};
    case Command::CmdSwapUnitDisplay:
      // Flips between the two displays, 0 and 1; the value must be one of these.
      options_.UnitDisplay.value = 1 - options_.UnitDisplay.value;
      break;
    case Command::CmdSwitchSides:
      switchSides();
      break;
    case Command::CmdQuit:
      // Before its first answer the simulation waits for one; a stop then ends it as well.
      if (!gameOver_) sync_.Stop();
      // Quitting travels as an error, the one case here that does not return success, so the
      // caller has to tell it from a real failure by its text.
      return Errorf("QUIT");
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
    case Command::CmdTurbo:
      // Returns at once, so the wait that is running is not started anew.
      turboMode_ = !turboMode_;
      return {};
    default:
      return {};
  }
  idleTicksLeft_ = delayTicks();
  return {};
}

void MainScreen::moveCursor(int64_t dx, int64_t dy) {
  const data::MapCoords cursor = mapView_.GetCursorPosition();
  mapView_.SetCursorPosition({cursor.X + dx, cursor.Y + dy});
}

void MainScreen::handlePointer(const platform::Input& input) {
  if (!input.IsMouseButtonJustReleased()) return;
  const platform::Point p = input.Cursor();
  // The point goes through unit coordinates and back to map coordinates, so the cursor lands on a
  // unit position and not between two. A release that maps outside the visible part leaves the
  // cursor where it was.
  const data::MapCoords xy = data::ToMapCoords(mapView_.ScreenCoordsToUnitCoords(p.x, p.y));
  if (mapView_.AreMapCoordsVisible(xy)) mapView_.SetCursorPosition(xy);
}

// The flag and the units in the game state must change together, as other commands read the flag
// to decide what may be shown.
void MainScreen::toggleHideUnits() {
  if (areUnitsHidden_) {
    gameState_.ShowAllVisibleUnits();
  } else {
    gameState_.HideAllUnits();
  }
  areUnitsHidden_ = !areUnitsHidden_;
}

void MainScreen::switchSides() {
  // Sides are 0 and 1, so this gives the other one. It comes before the heading below, which names
  // the player who takes over.
  playerSide_ = 1 - playerSide_;
  gameState_.SwitchSides();
  mapView_.HideIcon();
  messageBox_.Clear();
  messageBox_.Print(fmt::format("{} PLAYER:", data::WordAt(rules().Sides, playerSide_)), 2, 0);
  messageBox_.Print("PRESS \"T\" TO CONTINUE", 2, 1);
  // Hides the units until the next player continues. The test matters: a toggle with the units
  // already hidden would show them.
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

// Prints four rows of two columns, side 0 before side 1, and the advantage in row 4. Headings
// differ by game.
void MainScreen::showStatusReport() {
  messageBox_.Clear();
  const bool game2 = gameData_.Game == 2;
  const auto row = [&](std::string_view heading, int64_t a, int64_t b) {
    // The columns line up because the headings of one game are equally long: 19 characters in game
    // 2, 16 otherwise. A value longer than 10 characters would push the next column to the right.
    return fmt::format("{}{:<10}{:<10}", heading, a, b);
  };
  const auto sideName = [this](int64_t side) { return data::WordAt(rules().Sides, side); };
  messageBox_.Print(
      fmt::format("{}{:<10}{:<10}", game2 ? "* STATUS REPORT *  " : "*STATUS REPORT* ", sideName(0),
                  sideName(1)),
      2, 0);
  // Losses are kept in the scenario's own units; the factors turn them into the numbers shown.
  // Cities are printed as counted.
  const int64_t men = rules().MenMultiplier, tanks = rules().TanksMultiplier;
  messageBox_.Print(row(game2 ? "* CASUALTIES    *  " : "* TROOPS LOST * ",
                        gameState_.MenLost(0) * men, gameState_.MenLost(1) * men),
                    2, 1);
  messageBox_.Print(row(game2 ? "* MATERIEL      *  " : "* TANKS  LOST * ",
                        gameState_.TanksLost(0) * tanks, gameState_.TanksLost(1) * tanks),
                    2, 2);
  messageBox_.Print(row(game2 ? "* TERRITORY     *  " : "* CITIES HELD * ",
                        gameState_.CitiesHeld(0), gameState_.CitiesHeld(1)),
                    2, 3);
  const sim::WinningSide winner = gameState_.WinningSideAndAdvantage();
  messageBox_.Print(
      fmt::format("{} {} ADVANTAGE.", sim::advantageStrings[static_cast<size_t>(winner.advantage)],
                  sideName(winner.side)),
      2, 4);
}

}  // namespace halvorn::ui
