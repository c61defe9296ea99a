/*
 * Drives a whole session, from loading the disk through the selections and the game itself to the
 * final result and round again. Screens report through callbacks that store their outcome and
 * request a successor, which Update installs once the current screen has returned. Next to the
 * owned current screen, mainScreen_ marks the time a game is being played: quitting and the game
 * summary both depend on it.
 */
#include "ui/intro/game.h"

#include "data/palette.h"
#include "sim/fiber_message_sync.h"
#include "ui/intro/game_loading.h"
#include "ui/intro/option_selection.h"
#include "ui/intro/scenario_loading.h"
#include "ui/intro/selection_screen.h"
#include "ui/intro/variant_pick.h"
#include "ui/main_screen/command_buffer.h"
#include "ui/main_screen/final_result.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {

Game::Game(const atr::FileSystem& fsys, uint64_t seed, Services services)
    : fsys_(fsys),
      seed_(seed),
      rand_(seed),
      services_(std::move(services)),
      subGame_(newGameLoading()) {}

platform::Size Game::Layout(int, int) {
  return kScreenSize;
}

Result<platform::Flow> Game::Update(const platform::Input& input) {
  if (!audioContext_) {
    auto context = services_.openAudio();
    if (!context) return Errorf("cannot create audio context ({})", context.error());
    audioContext_ = std::move(*context);
    audioPlayer_ = std::make_unique<AudioPlayer>(*audioContext_);
  }
  if (!subGame_) return {};
  // Control and Q quit from every screen; the main screen quits its game itself.
  if (subGame_.get() != mainScreen_ && IsQuitPressed(input)) return platform::Flow::Quit;
  auto updated = subGame_->Update(input);
  // Callbacks run inside the screen's own Update, so it may be destroyed only now. Clearing drawn_
  // makes Still report false until the new screen has been drawn once.
  if (nextSubGame_) {
    subGame_ = std::move(*nextSubGame_);
    nextSubGame_.reset();
    drawn_ = false;
  }
  return updated;
}

void Game::Draw(platform::Image& screen) {
  if (subGame_) {
    subGame_->Draw(screen);
    drawn_ = true;
  } else {
    screen.Fill(data::PaletteColor(data::kColorLightGrey));
  }
}

bool Game::Still() const {
  return subGame_ && drawn_ && subGame_->StoodStill();
}

std::optional<game::GameSummary> Game::LastGame() const {
  if (!mainScreen_) return lastGame_;
  // The summary is taken afresh from the running game; the seed is filled in here, from the
  // session.
  game::GameSummary summary = mainScreen_->Summary();
  summary.seed = seed_;
  return summary;
}

void Game::Exit() {
  if (subGame_) subGame_->Exit();
}

void Game::onGameLoaded(data::GameData gameData) {
  // On a second round this destroys the previous data. The main screen and the final result built
  // on it have been replaced by then.
  gameData_.emplace(std::move(gameData));
  switchTo(NewScenarioSelection(gameData_->Scenarios, introFont(),
                                [this](int scenario) { onScenarioSelected(scenario); }));
}

void Game::onScenarioSelected(int scenario) {
  selectedScenario_ = scenario;
  const data::Scenario& chosen = gameData_->Scenarios[static_cast<size_t>(scenario)];
  switchTo(std::make_unique<ScenarioLoading>(
      fsys_, *gameData_, chosen.FilePrefix, services_.loading, introFont(),
      [this](data::ScenarioData scenarioData) { onScenarioLoaded(std::move(scenarioData)); }));
}

void Game::onScenarioLoaded(data::ScenarioData scenarioData) {
  scenarioData_.emplace(std::move(scenarioData));
  switchTo(NewVariantSelection(scenarioData_->Variants, introFont(),
                               [this](int variant) { onVariantSelected(variant); }));
}

void Game::onVariantSelected(int variant) {
  selectedVariant_ = PickVariant(gameData_->Game, selectedScenario_, variant, rand_);
  switchTo(std::make_unique<OptionSelection>(
      gameData_->Game, introFont(),
      [this](const sim::Options& options) { onOptionsSelected(options); }));
}

void Game::onOptionsSelected(const sim::Options& options) {
  options_ = options;
  // Gets the member options_, not the callback's argument, which need not outlive this call. The
  // fiber or thread message sync is chosen here too.
  auto screen = std::make_unique<MainScreen>(
      *gameData_, selectedScenario_, *scenarioData_, selectedVariant_, options_, rand_,
      services_.saves,
      [this](int64_t result, int64_t difficulty, int64_t rank) {
        onGameOver(result, difficulty, rank);
      },
      services_.simulation == Simulation::AsFiber
          ? std::unique_ptr<sim::MessageSync>(std::make_unique<sim::FiberMessageSync>())
          : std::make_unique<sim::ThreadMessageSync>());
  // The plain pointer has to be taken before the move, which leaves screen empty.
  mainScreen_ = screen.get();
  switchTo(std::move(screen));
}

void Game::onGameOver(int64_t result, int64_t difficulty, int64_t rank) {
  // Must come before mainScreen_ is cleared, or LastGame would return the previous game's summary.
  lastGame_ = LastGame();
  // With two players at one screen the score gives side 1's result, whichever side is on show:
  // the screen says whose it is.
  const bool twoPlayers = options_.AlliedCommander == sim::Commander::Player &&
                          options_.GermanCommander == sim::Commander::Player;
  const std::string side =
      twoPlayers ? std::string(scenarioData_->Data.SideName(data::kSide1)) : "";
  // Cleared while the main screen still exists; Update destroys it after this callback, and the
  // pointer would dangle.
  mainScreen_ = nullptr;
  switchTo(std::make_unique<FinalResult>(result, difficulty, rank, side, introFont(),
                                         [this] { onRestartGame(); }));
}

void Game::onRestartGame() {
  // Every game of the session starts from the session's seed, as halvorn-sim's game with it.
  rand_ = Random(seed_);
  switchTo(newGameLoading());
}

std::unique_ptr<SubGame> Game::newGameLoading() {
  return std::make_unique<GameLoading>(fsys_, services_.loading, [this](data::GameData gameData) {
    onGameLoaded(std::move(gameData));
  });
}

}  // namespace halvorn::ui
