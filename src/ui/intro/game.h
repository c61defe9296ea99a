#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "atr/file_system.h"
#include "base/random.h"
#include "data/game_data.h"
#include "game/game_summary.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "saves/save_store.h"
#include "sim/options.h"
#include "ui/intro/background_load.h"
#include "ui/sound/audio_player.h"
#include "ui/sub_game.h"

namespace halvorn::ui {

class MainScreen;

// The root object the loop drives: it owns the run's shared objects and the current screen, and
// moves from screen to screen through the screens' callbacks: disk loading, scenario selection,
// scenario loading, variant selection, options, the main screen and the final result, and back
// to disk loading for a new game.
class Game : public platform::App {
 public:
  // Opens the audio output on the first update.
  using AudioOpener = std::function<Result<std::unique_ptr<platform::AudioContext>>()>;

  static constexpr platform::Size kScreenSize{336, 240};

  // What the game is played with besides its disk and seed, all of which must outlive it.
  // A run without a window may run the simulation as a fiber in its own thread: the same game,
  // without a hand-over between threads at every message.
  enum class Simulation { OnThread, AsFiber };
  struct Services {
    AudioOpener openAudio;
    halvorn::saves::SaveStore& saves;
    Loading loading = Loading::Background;
    Simulation simulation = Simulation::OnThread;
  };

  // The disk must outlive the game.
  Game(const atr::FileSystem& fsys, uint64_t seed, Services services);

  platform::Size Layout(int outsideWidth, int outsideHeight) override;
  // Opens the audio output and makes the player on the first call (a failure ends the game),
  // then updates the current screen.
  Result<platform::Flow> Update(const platform::Input& input) override;
  // The current screen, or palette colour 15 when there is none.
  void Draw(platform::Image& screen) override;
  // The screen drawn last is on show and its last update left it as it was.
  bool Still() const override;
  // The program is about to end: the screen on show saves what it has to.
  void Exit();

  // The screen on show (for checks from outside, such as the tests').
  const SubGame* Screen() const { return subGame_.get(); }
  // The game on the main screen, or the last one played; none before the first.
  std::optional<game::GameSummary> LastGame() const;

 private:
  void onGameLoaded(data::GameData gameData);
  void onScenarioSelected(int scenario);
  void onScenarioLoaded(data::ScenarioData scenarioData);
  void onVariantSelected(int variant);
  void onOptionsSelected(const sim::Options& options);
  void onGameOver(int64_t result, int64_t difficulty, int64_t rank);
  // Loads the disk's data anew, so that a new game starts from the disk as it is.
  void onRestartGame();
  std::unique_ptr<SubGame> newGameLoading();
  const data::Font& introFont() const { return gameData_->Sprites.IntroFont; }
  // The screen that follows the current one, in place once the current screen's update returns.
  void switchTo(std::unique_ptr<SubGame> next) { nextSubGame_ = std::move(next); }

  const atr::FileSystem& fsys_;
  uint64_t seed_;
  Random rand_;
  std::optional<data::GameData> gameData_;
  int selectedScenario_ = -1;
  std::optional<data::ScenarioData> scenarioData_;
  int selectedVariant_ = -1;
  sim::Options options_;
  Services services_;
  std::unique_ptr<platform::AudioContext> audioContext_;
  std::unique_ptr<AudioPlayer> audioPlayer_;
  // Declared last, so that the screens, which refer to the objects above, go first.
  std::unique_ptr<SubGame> subGame_;
  // The main screen while it is on show, and what its game came to once it is left.
  MainScreen* mainScreen_ = nullptr;
  std::optional<game::GameSummary> lastGame_;
  std::optional<std::unique_ptr<SubGame>> nextSubGame_;
  // The screen on show has been drawn since it came.
  bool drawn_ = false;
};

}  // namespace halvorn::ui
