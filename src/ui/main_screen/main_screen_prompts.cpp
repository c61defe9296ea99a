// The prompts of the main screen that name a key: in the words of the device last pressed, the
// continue prompt kept in view while the units are off the map, and clicks and taps on them.
#include <array>

#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {

namespace {

constexpr int kPromptCell = 2;
constexpr int kLastRow = 4;

}  // namespace

void MainScreen::printPrompt(Prompt prompt, int row) {
  messageBox_.Print(PromptText(prompt, padWords_), kPromptCell, row);
}

void MainScreen::usePromptWordsOf(const platform::Input& input) {
  if (input.PadInUse() == padWords_) return;
  padWords_ = input.PadInUse();
  for (Prompt prompt : {Prompt::Cancel, Prompt::Continue, Prompt::Replace}) {
    for (int row = 0; row < messageBox_.RowCount(); ++row) {
      if (!messageBox_.Row(row).Shows(PromptText(prompt, !padWords_), kPromptCell)) continue;
      messageBox_.ClearRow(row);
      printPrompt(prompt, row);
    }
  }
  if (gameOver_ && statusBar_.Row(0).Shows(PromptText(Prompt::Results, !padWords_), 2)) {
    statusBar_.Clear();
    statusBar_.Print(PromptText(Prompt::Results, padWords_), 2, 0);
  }
}

std::optional<int> MainScreen::promptRow(Prompt prompt) const {
  for (int row = 0; row < messageBox_.RowCount(); ++row) {
    for (bool pad : {false, true}) {
      if (messageBox_.Row(row).Shows(PromptText(prompt, pad), kPromptCell)) return row;
    }
  }
  return std::nullopt;
}

void MainScreen::keepContinuePromptInView() {
  // A view or a dialog opened in this tick has the box to itself.
  const bool boxTaken = overviewMap_ || flashback_ || keyList_ || inputBox_ || listBox_;
  if (!areUnitsHidden_ || boxTaken || replaceName_ || promptRow(Prompt::Continue)) return;
  // The lowest free row, or the last one.
  int row = kLastRow;
  while (row > 0 && !messageBox_.Row(row).IsBlank()) --row;
  if (!messageBox_.Row(row).IsBlank()) row = kLastRow;
  messageBox_.ClearRow(row);
  printPrompt(Prompt::Continue, row);
}

std::optional<platform::Point> MainScreen::clickOrTap(const platform::Input& input) {
  if (input.IsMouseButtonJustReleased()) return input.Cursor();
  if (!input.JustPressedTouchIDs().empty()) {
    return input.TouchPosition(input.JustPressedTouchIDs().front());
  }
  return std::nullopt;
}

bool MainScreen::pointedAtResults(const platform::Input& input) const {
  const std::optional<platform::Point> at = clickOrTap(input);
  return at && statusBar_.Row(0).ContainsPoint(at->x, at->y);
}

bool MainScreen::pointedAtPrompt(const platform::Input& input, Prompt prompt) const {
  const std::optional<platform::Point> at = clickOrTap(input);
  if (!at) return false;
  const std::optional<int> row = promptRow(prompt);
  return row && messageBox_.Row(*row).ContainsPoint(at->x, at->y);
}

}  // namespace halvorn::ui
