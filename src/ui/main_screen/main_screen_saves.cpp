// Saving and loading a game from the main screen: a name typed into an input box, or chosen
// from the list of the scenario's saves.
#include <fmt/format.h>

#include <algorithm>

#include "base/byte_reader.h"
#include "base/log.h"
#include "game/save_file.h"
#include "ui/main_screen/main_screen.h"
#include "ui/pad/pad_keys.h"

namespace halvorn::ui {

namespace {

constexpr double kDialogX = 184, kDialogY = 38;
constexpr int kNameCell = 23, kNameRow = 2;
constexpr int kSaveNameLength = 8;
constexpr int kMaxListRows = 8;
constexpr int kReplaceRow = 3;

// The step a "DISK ERROR: n" names: a save writes the file's parts as steps 4 (the prefix) to 9
// (the game), and putting the written file in place counts as the last step; a load reads
// them as steps 3 (the zero byte after the prefix) to 7 (the game), and bytes after the game
// are step 8.
int saveStep(game::SavePart part) {
  return 4 + static_cast<int>(part);
}
int loadStep(game::SavePart part) {
  return 2 + static_cast<int>(part);
}
constexpr int kSurplusStep = 8;

}  // namespace

void MainScreen::saveGame() {
  showSavePrompt();
  inputBox_.emplace(kDialogX, kDialogY, kSaveNameLength, gameData_.Sprites.GameFont,
                    [this](const std::string& name) { saveGameToFile(name); });
}

bool MainScreen::chosenSaveName(const std::string& filename) {
  closeDialog_ = true;
  if (filename.empty()) {
    messageBox_.Clear();
    return false;
  }
  messageBox_.Print(filename, kNameCell, kNameRow);
  return true;
}

void MainScreen::showDiskError(int step) {
  messageBox_.Print(fmt::format("DISK ERROR: {}", step), 2, 4);
}

void MainScreen::showSavePrompt() {
  messageBox_.Clear();
  printPrompt(Prompt::Cancel, 1);
  messageBox_.Print("SAVE SCENARIO NAME: ?", 2, 2);
}

void MainScreen::saveGameToFile(const std::string& filename) {
  if (!chosenSaveName(filename)) return;
  const std::vector<std::string> names = saves_.List(scenario_.FilePrefix);
  if (std::ranges::find(names, filename) != names.end()) {
    // A save of that name is there: it is replaced only when the player says so.
    replaceName_ = filename;
    printPrompt(Prompt::Replace, kReplaceRow);
    return;
  }
  writeSave(filename);
}

void MainScreen::answerReplace(const platform::Input& input) {
  const PadKeys keys(input, PadScreen::Menu);
  using platform::Key;
  if (keys.IsKeyJustPressed(Key::Y) || keys.IsKeyJustPressed(Key::Enter)) {
    messageBox_.ClearRow(kReplaceRow);
    writeSave(*std::exchange(replaceName_, std::nullopt));
  } else if (keys.IsKeyJustPressed(Key::N) || keys.IsKeyJustPressed(Key::Escape)) {
    replaceName_.reset();
    messageBox_.Clear();
  }
}

void MainScreen::writeSave(const std::string& filename) {
  // A save holds a game that goes on: the procedure under way is taken to its end first, and
  // the dialog shown again over what it said.
  if (reachResumablePoint()) {
    showSavePrompt();
    messageBox_.Print(filename, kNameCell, kNameRow);
  }
  const auto parts = game::MakeSaveFileParts(saveHeader(), options_, gameState_);
  if (!parts) {
    Logf("cannot save {} ({})", filename, parts.error());
    return showDiskError(saveStep(game::SavePart::Game));
  }
  auto written = saves_.Write(scenario_.FilePrefix, filename, parts->Views());
  if (written) return messageBox_.Print("COMPLETED", 2, 4);
  using Stage = saves::SaveWriteFailure::Stage;
  switch (written.error().stage) {
    case Stage::NoFolder:
      return showDiskError(1);
    case Stage::Folder:
      return showDiskError(2);
    case Stage::Name:
    case Stage::Open:
      return showDiskError(3);
    case Stage::Write:
      return showDiskError(saveStep(static_cast<game::SavePart>(written.error().part)));
    case Stage::Commit:
      break;
  }
  showDiskError(saveStep(game::SavePart::Game));
}

game::SaveHeader MainScreen::saveHeader() const {
  return {scenario_.FilePrefix, selectedScenario_, playerSide_};
}

void MainScreen::autosave() {
  auto parts = game::MakeSaveFileParts(saveHeader(), options_, gameState_);
  if (!parts) return Logf("cannot autosave ({})", parts.error());
  // A game the checks of a load refuse would only take the place of a good autosave.
  ByteReader game(parts->bytes[static_cast<size_t>(game::SavePart::Game)]);
  if (auto checked = gameState_.Check(game); !checked) {
    return Logf("cannot autosave ({})", checked.error());
  }
  saves_.Autosave(scenario_.FilePrefix, parts->Joined());
}

void MainScreen::loadGame() {
  messageBox_.Clear();
  std::vector<std::string> names = saves_.List(scenario_.FilePrefix);
  if (names.empty()) {
    messageBox_.Print("NO SAVEFILES FOUND", 2, 1);
    return;
  }
  printPrompt(Prompt::Cancel, 1);
  messageBox_.Print("LOAD SCENARIO NAME: ?", 2, 2);
  const int rows = std::min(static_cast<int>(names.size()), kMaxListRows);
  listBox_.emplace(kDialogX, kDialogY, kSaveNameLength, rows, std::move(names),
                   gameData_.Sprites.GameFont,
                   [this](const std::string& name) { loadGameFromFile(name); });
  listBox_->SetTextColor(sideColor());
  listBox_->SetBackgroundColor(rules().DaytimePalette[2]);
}

void MainScreen::loadGameFromFile(const std::string& filename) {
  if (!chosenSaveName(filename)) return;
  auto bytes = saves_.Read(scenario_.FilePrefix, filename);
  if (!bytes && bytes.error() == saves::SaveReadFailure::NoFolder) return showDiskError(1);
  if (!bytes) return messageBox_.Print("CANNOT OPEN SAVEFILE", 2, 4);
  // Longer than any save: refused as surplus data, without reading the rest.
  if (bytes->size() > game::kMaxSaveFileSize) {
    Logf("cannot load {} (longer than any save)", filename);
    return showDiskError(kSurplusStep);
  }

  // Everything is read and checked before anything changes: a damaged file leaves the game
  // as it was. The screen names the step that failed, the log says why.
  const auto refused = [&](game::SavePart part, const Error& why) {
    Logf("cannot load {} ({})", filename, why);
    showDiskError(loadStep(part));
  };
  ByteReader reader(*bytes);
  auto header = game::ReadSaveHeader(reader);
  if (!header) return refused(header.error().part, header.error().error);
  if (!game::SaveBelongsTo(*header, gameData_.Scenarios, selectedScenario_)) {
    messageBox_.Print("*WARNING:*   SCENARIO MISMATCH", 2, 4);
    return;
  }
  sim::Options options = options_;
  if (auto read = options.Read(reader); !read)
    return refused(game::SavePart::Options, read.error());
  if (auto loaded = gameState_.Load(reader); !loaded) {
    return refused(game::SavePart::Game, loaded.error());
  }
  // The loaded game waits for the player, its units out of view.
  if (!areUnitsHidden_) toggleHideUnits();
  autosaveDue_ = false;
  playerSide_ = header->playerSide;
  options_ = options;
  orderedUnit_.reset();
  lastMessageFromUnit_.reset();
  // The loaded game's clock at once, so that the load shows on the status line.
  showDateTime();
  // Bytes after the game: the load stands, and the warning stays in view on a row of its own.
  if (reader.Remaining() > 0) messageBox_.Print(fmt::format("DISK ERROR: {}", kSurplusStep), 2, 0);
  messageBox_.Print("COMPLETED", 2, 3);
  printPrompt(Prompt::Continue, 4);
}

}  // namespace halvorn::ui
