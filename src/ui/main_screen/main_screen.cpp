#include "ui/main_screen/main_screen.h"

#include <span>
#include <utility>

#include "data/palette.h"
#include "game/scenario_frame.h"
#include "ui/pad/pad_keys.h"

namespace halvorn::ui {

namespace {

// The logical screen the frame is laid out on.
constexpr double kScreenWidth = 336, kScreenHeight = 240;
constexpr double kOverviewZoomX = 4, kOverviewZoomY = 2;
// Messages a tick of fast-forward takes: a few milliseconds' worth with the simulation on a
// thread of its own.
constexpr int64_t kFastForwardMessages = 250;

// The selected scenario, once its area is framed in the map.
const data::Scenario& framedScenario(data::GameData& gameData, int selectedScenario) {
  const data::Scenario& s = gameData.Scenarios[static_cast<size_t>(selectedScenario)];
  game::FrameScenarioArea(*gameData.Map, s);
  return s;
}

// A key, a pad's control or a touch went down in this tick, or the mouse button came up.
bool AnythingPressed(const platform::Input& input) {
  for (int key = 0; key < platform::kKeyCount; ++key) {
    if (input.IsKeyJustPressed(static_cast<platform::Key>(key))) return true;
  }
  for (int control = 0; control < platform::kPadControlCount; ++control) {
    if (input.IsPadJustPressed(static_cast<platform::PadControl>(control))) return true;
  }
  return input.IsMouseButtonJustReleased() || !input.JustPressedTouchIDs().empty();
}

}  // namespace

MainScreen::MainScreen(data::GameData& gameData, int selectedScenario,
                       data::ScenarioData& scenarioData, int selectedVariant, sim::Options& options,
                       Random& rand, saves::SaveStore& saves, OnGameOver onGameOver,
                       std::unique_ptr<sim::MessageSync> sync)
    : selectedScenario_(selectedScenario),
      scenario_(framedScenario(gameData, selectedScenario)),
      scenarioData_(scenarioData),
      gameData_(gameData),
      options_(options),
      saves_(saves),
      onGameOver_(std::move(onGameOver)),
      mapView_(8, 72, 320, 152, gameData.Map, gameData.TerrainTypeMap, scenarioData.Units,
               static_cast<int>(scenario_.MinX), static_cast<int>(scenario_.MinY),
               static_cast<int>(scenario_.MaxX), static_cast<int>(scenario_.MaxY), gameData.Sprites,
               gameData.Icons, scenarioData.Data.DaytimePalette, scenarioData.Data.NightPalette),
      topRect_(0, 0, 336, 22),
      leftRect_(0, 72, 8, 168),
      rightRect_(328, 72, 8, 168),
      bottomRect_(8, 224, 320, 16),
      messageBox_(0, 22, 336, 40, gameData.Sprites.GameFont),
      statusBar_(0, 62, 376, 8, gameData.Sprites.GameFont),
      separatorRect_(0, 70, 336, 2),
      playerSide_(options.AlliedCommander == sim::Commander::Player ? data::kSide0 : data::kSide1),
      sync_(std::move(sync)),
      gameState_(rand, gameData, scenarioData, selectedScenario, selectedVariant, options, *sync_) {
  mapView_.SetCursorPosition({scenario_.MinX + 10, scenario_.MinY + 9});
  messageBox_.Print("PREPARE FOR BATTLE!", 12, 1);
  statusBar_.SetTextColor(16);
  statusBar_.SetRowBackground(0, 30);
}

MainScreen::~MainScreen() {
  // The simulation task ends before the game it plays goes.
  sync_->Close();
  sync_->Join();
}

game::GameSummary MainScreen::Summary() const {
  game::GameSummary summary;
  summary.scenarioName = scenario_.Name;
  game::SummarizeState(gameState_, summary);
  summary.gameOver = gameOver_;
  summary.messages = messagesTaken_;
  summary.unitUpdates = unitUpdatesTaken_;
  return summary;
}

void MainScreen::Exit() {
  reachResumablePoint();
  // Nothing changes the game while the autosave is made of it.
  sync_->Close();
  sync_->Join();
  autosave();
}

void MainScreen::startSimulation() {
  idleTicksLeft_ = 100;
  gameState_.Start();
  started_ = true;
}

Result<platform::Flow> MainScreen::Update(const platform::Input& input) {
  stoodStill_ = false;
  // Quitting goes before every view and dialog, and before any wait for an animation.
  if (IsQuitPressed(input)) return perform(Command::CmdQuit);
  usePromptWordsOf(input);
  // A view or a dialog takes the pointer while it is open.
  if (updateViews(input)) {
    scroller_.Reset();
    return {};
  }
  if (inputBox_ || listBox_) {
    updateDialog(input);
    scroller_.Reset();
    return {};
  }
  if (replaceName_) {
    answerReplace(input);
    scroller_.Reset();
    return {};
  }
  scroller_.Update(input, mapView_);
  bool acted = false;
  // The prompts answer a click or a tap as their keys do.
  if (areUnitsHidden_ && pointedAtPrompt(input, Prompt::Continue)) {
    toggleHideUnits();
    acted = true;
  }
  if (gameOver_ && pointedAtResults(input)) return perform(Command::CmdStatusReport);
  if (!started_ && !areUnitsHidden_) {
    startSimulation();
    acted = true;
  }
  commandBuffer_.Update(input);
  if (animation_) {
    animation_->Update();
    if (!animation_->Done()) return {};
    animation_.reset();
    acted = true;
  } else {
    if (auto command = commandBuffer_.Take()) {
      acted = true;
      if (perform(*command) == platform::Flow::Quit) return platform::Flow::Quit;
    }
    handlePointer(input);
  }
  keepContinuePromptInView();
  // Waiting, for the player or for the next message, changes nothing on the screen.
  if (isFrozen_ || areUnitsHidden_ || gameOver_) {
    stoodStill_ = !acted;
    return {};
  }
  if (skipsWaits()) idleTicksLeft_ = 0;
  if (idleTicksLeft_ > 0) {
    --idleTicksLeft_;
    stoodStill_ = !acted;
    return {};
  }
  // Fast-forward takes a fixed number of messages a tick, not a time's worth, so that a
  // replay's ticks take the same messages on any machine.
  const int64_t until = messagesTaken_ + (fastForward_ ? kFastForwardMessages : 1);
  do {
    takeMessages();
  } while (fastForward_ && !gameOver_ && messagesTaken_ < until);
  return {};
}

void MainScreen::updateDialog(const platform::Input& input) {
  // A choice closes the widget that made it, and only that one: an order menu opened in the
  // tick that opened the save dialog waits beneath it. A click or a tap on the cancel prompt
  // cancels as Escape does.
  const bool cancel = pointedAtPrompt(input, Prompt::Cancel);
  if (inputBox_) {
    cancel ? inputBox_->Cancel() : inputBox_->Update(input);
    if (closeDialog_) inputBox_.reset();
  } else {
    cancel ? listBox_->Cancel() : listBox_->Update(input);
    if (closeDialog_) listBox_.reset();
  }
  closeDialog_ = false;
}

bool MainScreen::updateViews(const platform::Input& input) {
  if (keyList_) {
    if (AnythingPressed(input)) {
      keyList_.reset();
      if (std::exchange(unitsBackAfterKeyList_, false)) toggleHideUnits();
    }
    return true;
  }
  if (overviewMap_) {
    // A click or a tap goes back to the map with the view on the place it points at.
    const std::optional<platform::Point> pointed = clickOrTap(input);
    if (pointed) {
      const data::MapCoords xy = overviewMap_->TileAt(*pointed, overviewPlacement());
      mapView_.SetCursorPosition(xy);
      mapView_.CenterOn(mapView_.GetCursorPosition());
    }
    if (pointed || PadKeys(input, PadScreen::Overview).AnyKeyJustPressed()) {
      overviewMap_.reset();
      if (areUnitsHidden_) toggleHideUnits();
    } else {
      overviewMap_->Update();
    }
    return true;
  }
  if (flashback_) {
    if (flashback_->Update(input)) {
      flashback_.reset();
      messageBox_.Clear();
      if (areUnitsHidden_) toggleHideUnits();
    }
    return true;
  }
  return false;
}

void MainScreen::showOverviewMap() {
  if (!areUnitsHidden_) toggleHideUnits();
  overviewMap_.emplace(*gameData_.Map, scenarioData_.Units, *gameData_.Generic, rules(),
                       [this](const data::Unit& unit) { return gameState_.IsUnitVisible(unit); });
}

void MainScreen::showKeyList() {
  unitsBackAfterKeyList_ = !areUnitsHidden_;
  if (!areUnitsHidden_) toggleHideUnits();
  keyList_.emplace(gameData_.Sprites.GameFont);
}

void MainScreen::showFlashback() {
  if (!areUnitsHidden_) toggleHideUnits();
  flashback_.emplace(mapView_, messageBox_, gameState_.Flashback());
}

platform::DrawOptions MainScreen::overviewPlacement() const {
  return {.scaleX = kOverviewZoomX,
          .scaleY = kOverviewZoomY,
          .translateX = (kScreenWidth - kOverviewZoomX * overviewMap_->Width()) / 2,
          .translateY = (kScreenHeight - kOverviewZoomY * overviewMap_->Height()) / 2};
}

int MainScreen::sideColor() const {
  return static_cast<int>(rules().SideColor[playerSide_.Index()] & 15) * 16;
}

void MainScreen::Draw(platform::Image& screen) {
  if (keyList_) return keyList_->Draw(screen);
  if (overviewMap_) {
    screen.Fill(data::PaletteColor(data::kColorOverviewBackground));
    overviewMap_->Draw(screen, overviewPlacement(),
                       {mapView_.VisibleArea(), mapView_.GetCursorPosition()});
    return;
  }
  const bool night = gameState_.IsNight();
  const auto& palette = night ? rules().NightPalette : rules().DaytimePalette;
  screen.Fill(data::PaletteColor(palette[2]));
  leftRect_.SetColor(palette[2]);
  rightRect_.SetColor(palette[2]);
  bottomRect_.SetColor(palette[2]);
  separatorRect_.SetColor(palette[0]);
  mapView_.SetIsNight(night);
  mapView_.SetUnitDisplay(options_.UnitDisplay);
  if (flashback_) {
    flashback_->Draw(screen);
  } else {
    mapView_.Draw(screen);
    if (animation_) animation_->Draw(screen);
  }

  const int c = sideColor();
  topRect_.SetColor(c + 10);
  messageBox_.SetTextColor(c);
  for (int row = 0; row < messageBox_.RowCount(); ++row) {
    messageBox_.SetRowBackground(row, row % 2 == 0 ? c + 12 : c + 10);
  }
  topRect_.Draw(screen);
  messageBox_.Draw(screen);
  statusBar_.Draw(screen);
  leftRect_.Draw(screen);
  rightRect_.Draw(screen);
  bottomRect_.Draw(screen);
  separatorRect_.Draw(screen);
  if (inputBox_) {
    inputBox_->SetTextColor(c);
    inputBox_->SetBackgroundColor(c + 12);
    inputBox_->Draw(screen);
  }
  if (listBox_) listBox_->Draw(screen);
}

}  // namespace halvorn::ui
