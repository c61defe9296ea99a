// The cost of one frame of a running game on the main screen: Draw of the whole screen (map
// view with units, message box, status bar, frame) and Update of one tick at normal speed, on
// the first scenario and variant of each open disk, the player commanding side 0.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "atr/open_disk.h"
#include "data/game_data.h"
#include "platform/image.h"
#include "platform/input.h"
#include "saves/folder_save_store.h"
#include "ui/main_screen/main_screen.h"

namespace {

using namespace halvorn;

// A game on the main screen, already some way into it.
struct RunningGame {
  std::optional<data::GameData> gameData;
  std::optional<data::ScenarioData> scenarioData;
  sim::Options options;
  Random rand{7};
  saves::FolderSaveStore saves{Errorf("no saves in the benchmark")};
  std::unique_ptr<ui::MainScreen> screen;
  platform::Input input;
  platform::Image frame{336, 240};

  // An error text, or empty when the game runs.
  std::string Start(int game) {
    auto disk =
        atr::OpenDisk(std::string(HALVORN_OPENDISK_DIR) + "/game" + std::to_string(game) + ".atr");
    if (!disk) return disk.error().message;
    auto loaded = data::LoadGameData(**disk);
    if (!loaded) return loaded.error().message;
    gameData.emplace(std::move(*loaded));
    auto scenario = data::LoadScenarioData(**disk, gameData->Scenarios[0].FilePrefix);
    if (!scenario) return scenario.error().message;
    scenarioData.emplace(std::move(*scenario));
    screen = std::make_unique<ui::MainScreen>(*gameData, 0, *scenarioData, 0, options, rand, saves,
                                              [](int64_t, int64_t, int64_t) {});
    for (int tick = 0; tick < 3'000; ++tick) Tick();
    return {};
  }

  void Tick() {
    input.Tick();
    if (!screen->Update(input)) std::abort();
  }
};

void BM_MainScreenDraw(benchmark::State& state) {
  RunningGame game;
  if (auto error = game.Start(static_cast<int>(state.range(0))); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    game.screen->Draw(game.frame);
    benchmark::DoNotOptimize(game.frame.At(0, 0));
  }
}
BENCHMARK(BM_MainScreenDraw)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One tick of a game at normal speed, over the 50,000 ticks (about 14 minutes of play) after
// the first 3,000: mostly waits, now and then messages from the simulation,
// whose own computing runs on its thread while this one waits (so CPU time leaves it out and
// real time includes it).
void BM_MainScreenUpdate(benchmark::State& state) {
  RunningGame game;
  if (auto error = game.Start(static_cast<int>(state.range(0))); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) game.Tick();
}
BENCHMARK(BM_MainScreenUpdate)->DenseRange(0, 2)->Iterations(50'000)->Unit(benchmark::kMicrosecond);

}  // namespace
