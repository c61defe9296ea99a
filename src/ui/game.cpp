/*
 * Runs the sequence of screens from disk loading to the setup summary. Each screen reports its
 * outcome through a callback, which stores the result in a member and requests the next screen;
 * later screens are built from those members, so the steps depend on their order. Update drives
 * the current screen and puts the requested one in place afterwards.
 */
#include "ui/game.h"

#include "data/palette.h"
#include "ui/game_loading.h"
#include "ui/game_setup_summary.h"
#include "ui/option_selection.h"
#include "ui/scenario_loading.h"
#include "ui/selection_screen.h"
#include "ui/variant_pick.h"

namespace halvorn::ui {

Game::Game(const atr::FileSystem& fsys, uint64_t seed, AudioOpener openAudio)
    : subGame_(std::make_unique<GameLoading>(
          fsys, [this](data::GameData gameData) { onGameLoaded(std::move(gameData)); })),
      fsys_(fsys),
      rand_(seed),
      openAudio_(std::move(openAudio)) {}

platform::Size Game::Layout(int, int) {
  return kScreenSize;
}

Result<void> Game::Update(const platform::Input& input) {
  // Tried again on each update until it succeeds; after a failure audioContext_ is still empty and
  // no screen has been updated.
  if (!audioContext_) {
    auto context = openAudio_();
    if (!context) return Errorf("cannot create audio context ({})", context.error());
    audioContext_ = std::move(*context);
    audioPlayer_ = std::make_unique<AudioPlayer>(*audioContext_);
  }
  if (!subGame_) return {};
  auto updated = subGame_->Update(input);
  // The exchange waits until the screen's Update has returned. The callbacks run inside that call,
  // and replacing subGame_ there would destroy the screen while its code is still running.
  if (nextSubGame_) {
    subGame_ = std::move(*nextSubGame_);
    nextSubGame_.reset();
  }
  return updated;
}

void Game::Draw(platform::Image& screen) {
  if (subGame_) {
    subGame_->Draw(screen);
  } else {
    screen.Fill(data::PaletteColor(data::kColorLightGrey));
  }
}

void Game::onGameLoaded(data::GameData gameData) {
  // Stored first, because the selection screen is built from the member's scenarios and not from
  // the argument, which is moved from here.
  gameData_.emplace(std::move(gameData));
  switchTo(NewScenarioSelection(gameData_->Scenarios, introFont(),
                                [this](int scenario) { onScenarioSelected(scenario); }));
}

void Game::onScenarioSelected(int scenario) {
  selectedScenario_ = scenario;
  const data::Scenario& chosen = gameData_->Scenarios[static_cast<size_t>(scenario)];
  switchTo(std::make_unique<ScenarioLoading>(
      fsys_, chosen.FilePrefix, introFont(),
      [this](data::ScenarioData scenarioData) { onScenarioLoaded(std::move(scenarioData)); }));
}

void Game::onScenarioLoaded(data::ScenarioData scenarioData) {
  scenarioData_.emplace(std::move(scenarioData));
  switchTo(NewVariantSelection(scenarioData_->Variants, introFont(),
                               [this](int variant) { onVariantSelected(variant); }));
}

void Game::onVariantSelected(int variant) {
  // What is kept is the index PickVariant returns, not the player's raw choice; onOptionsSelected
  // uses it to index Variants.
  selectedVariant_ = PickVariant(gameData_->Game, selectedScenario_, variant, rand_);
  switchTo(std::make_unique<OptionSelection>(
      gameData_->Game, introFont(),
      [this](const sim::Options& options) { onOptionsSelected(options); }));
}

void Game::onOptionsSelected(const sim::Options& options) {
  options_ = options;
  // Both indices were set by the earlier callbacks.
  const data::Scenario& scenario = gameData_->Scenarios[static_cast<size_t>(selectedScenario_)];
  const data::Variant& variant = scenarioData_->Variants[static_cast<size_t>(selectedVariant_)];
  switchTo(std::make_unique<GameSetupSummary>(scenario.Name, variant.Name, options_, introFont()));
}

}  // namespace halvorn::ui
