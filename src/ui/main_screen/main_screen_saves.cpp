// Saving and loading a game from the main screen: a name typed into an input box, or chosen
// from the list of the scenario's saves.
#include <fmt/format.h>

#include <algorithm>

#include "base/byte_reader.h"
#include "base/host_file.h"
#include "game/save_file.h"
#include "ui/main_screen/main_screen.h"
#include "ui/main_screen/save_files.h"

namespace halvorn::ui {

namespace {

constexpr double kDialogX = 184, kDialogY = 38;
constexpr int kNameCell = 23, kNameRow = 2;
constexpr int kSaveNameLength = 8;
constexpr int kMaxListRows = 8;

}  // namespace

void MainScreen::saveGame() {
  messageBox_.Clear();
  messageBox_.Print("(PRESS ESCAPE TO CANCEL)", 2, 1);
  messageBox_.Print("SAVE SCENARIO NAME: ?", 2, 2);
  inputBox_.emplace(kDialogX, kDialogY, kSaveNameLength, gameData_.Sprites.GameFont,
                    [this](const std::string& name) { saveGameToFile(name); });
}

std::optional<std::filesystem::path> MainScreen::chosenSaveFolder(const std::string& filename) {
  closeDialog_ = true;
  if (filename.empty()) {
    messageBox_.Clear();
    return std::nullopt;
  }
  messageBox_.Print(filename, kNameCell, kNameRow);
  auto dir = SaveDir(scenario_.FilePrefix);
  if (!dir) {
    showDiskError(1);
    return std::nullopt;
  }
  return *dir;
}

void MainScreen::showDiskError(int step) {
  messageBox_.Print(fmt::format("DISK ERROR: {}", step), 2, 4);
}

void MainScreen::saveGameToFile(const std::string& filename) {
  const auto dir = chosenSaveFolder(filename);
  if (!dir) return;
  if (!CreatePrivateFolders(*dir)) return showDiskError(2);
  if (!IsSaveName(filename)) return showDiskError(3);

  const std::vector<uint8_t> prefix(scenario_.FilePrefix.begin(), scenario_.FilePrefix.end());
  const uint8_t zero[] = {0};
  const uint8_t index[] = {static_cast<uint8_t>(selectedScenario_)};
  const uint8_t side[] = {static_cast<uint8_t>(playerSide_)};
  std::vector<uint8_t> options, state;
  options_.Write(options);
  if (!gameState_.Save(state)) return showDiskError(9);
  const std::span<const uint8_t> parts[] = {prefix, zero, index, side, options, state};
  // Each part has its step's number: 4 for the prefix on to 9 for the game; putting the file
  // in place counts as the last step.
  auto replaced = ReplaceHostFile(SaveFilePath(*dir, filename), parts);
  if (!replaced) {
    switch (replaced.error().stage) {
      case ReplaceFailure::Stage::Open:
        return showDiskError(3);
      case ReplaceFailure::Stage::Write:
        return showDiskError(4 + static_cast<int>(replaced.error().part));
      case ReplaceFailure::Stage::Commit:
        return showDiskError(9);
    }
  }
  messageBox_.Print("COMPLETED", 2, 4);
}

void MainScreen::loadGame() {
  messageBox_.Clear();
  auto dir = SaveDir(scenario_.FilePrefix);
  std::vector<std::string> names = dir ? ListSaveFiles(*dir) : std::vector<std::string>{};
  if (names.empty()) {
    messageBox_.Print("NO SAVEFILES FOUND", 2, 1);
    return;
  }
  messageBox_.Print("(PRESS ESCAPE TO CANCEL)", 2, 1);
  messageBox_.Print("LOAD SCENARIO NAME: ?", 2, 2);
  const int rows = std::min(static_cast<int>(names.size()), kMaxListRows);
  listBox_.emplace(kDialogX, kDialogY, kSaveNameLength, rows, std::move(names),
                   gameData_.Sprites.GameFont,
                   [this](const std::string& name) { loadGameFromFile(name); });
  listBox_->SetTextColor(sideColor());
  listBox_->SetBackgroundColor(rules().DaytimePalette[2]);
}

void MainScreen::loadGameFromFile(const std::string& filename) {
  const auto dir = chosenSaveFolder(filename);
  if (!dir) return;
  auto bytes = IsSaveName(filename)
                   ? ReadHostFile(SaveFilePath(*dir, filename), game::kMaxSaveFileSize + 1)
                   : Result<std::vector<uint8_t>>(Errorf("not a save name"));
  if (!bytes) {
    messageBox_.Print("CANNOT OPEN SAVEFILE", 2, 4);
    return;
  }
  // Longer than any save: refused as surplus data, without reading the rest.
  if (bytes->size() > game::kMaxSaveFileSize) return showDiskError(8);

  // Everything is read and checked before anything changes: a damaged file leaves the game
  // as it was.
  const auto zero = std::ranges::find(*bytes, uint8_t{0});
  if (zero == bytes->end()) return showDiskError(3);
  const auto headerEnd = static_cast<size_t>(zero - bytes->begin()) + 1;
  if (bytes->size() < headerEnd + 1) return showDiskError(4);
  if (bytes->size() < headerEnd + 2) return showDiskError(5);
  ByteReader reader(*bytes);
  auto header = game::ReadSaveHeader(reader);
  if (!header) return showDiskError(5);
  if (!game::SaveBelongsTo(*header, gameData_.Scenarios, selectedScenario_)) {
    messageBox_.Print("*WARNING:*   SCENARIO MISMATCH", 2, 4);
    return;
  }
  sim::Options options = options_;
  if (!options.Read(reader)) return showDiskError(6);
  // The shown units' marks go before the game's records are replaced, and come back if they
  // are not.
  const bool wereShown = !areUnitsHidden_;
  if (wereShown) toggleHideUnits();
  if (!gameState_.Load(reader)) {
    if (wereShown) toggleHideUnits();
    return showDiskError(7);
  }
  playerSide_ = static_cast<int>(header->playerSide);
  options_ = options;
  orderedUnit_.reset();
  lastMessageFromUnit_.reset();
  // Bytes after the game: the load stands, and the warning stays in view on a row of its own.
  if (reader.Remaining() > 0) messageBox_.Print("DISK ERROR: 8", 2, 0);
  messageBox_.Print("COMPLETED", 2, 3);
  messageBox_.Print("PRESS \"T\" TO CONTINUE", 2, 4);
}

}  // namespace halvorn::ui
