/*
 * Runs a single load per screen: the first Update starts it, and later ones poll until there is a
 * result. Draw shows a fixed text, with no sign of progress.
 */
#include "ui/intro/scenario_loading.h"

#include "data/palette.h"

namespace halvorn::ui {

ScenarioLoading::ScenarioLoading(const atr::FileSystem& fsys, const data::GameData& gameData,
                                 std::string filePrefix, Loading loading, const data::Font& font,
                                 OnScenarioLoaded onScenarioLoaded)
    : fsys_(fsys),
      gameData_(gameData),
      filePrefix_(std::move(filePrefix)),
      loading_(loading),
      onScenarioLoaded_(std::move(onScenarioLoaded)),
      loadingText_(Label::DarkOnLight("... LOADING ...", 0, 0, 120, 8, font)) {}

Result<platform::Flow> ScenarioLoading::Update(const platform::Input&) {
  if (!load_) {
    // The task reads the disk, the game data and the file prefix through this, so the screen must
    // stay in place and leave them unchanged while it runs.
    load_.emplace([this] { return data::LoadPlayableScenario(fsys_, gameData_, filePrefix_); },
                  loading_);
    return {};
  }
  // An empty poll means that the load is still running. On a failure TRY returns from Update
  // before the callback is called.
  auto loaded = load_->Poll();
  if (!loaded) return {};
  onScenarioLoaded_(TRY(std::move(*loaded)));
  return {};
}

void ScenarioLoading::Draw(platform::Image& screen) {
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  loadingText_.Draw(screen);
}

}  // namespace halvorn::ui
