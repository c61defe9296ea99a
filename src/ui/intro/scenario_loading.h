#pragma once

#include <functional>
#include <optional>
#include <string>

#include "atr/file_system.h"
#include "data/game_data.h"
#include "ui/intro/background_load.h"
#include "ui/sub_game.h"
#include "ui/widgets/label.h"

namespace halvorn::ui {

// Loads the chosen scenario's files on a background task while it shows "... LOADING ...";
// success hands the data to onScenarioLoaded, a failure is returned from Update.
class ScenarioLoading : public SubGame {
 public:
  using OnScenarioLoaded = std::function<void(data::ScenarioData)>;

  // The disk, its data and the font must outlive the screen.
  ScenarioLoading(const atr::FileSystem& fsys, const data::GameData& gameData,
                  std::string filePrefix, Loading loading, const data::Font& font,
                  OnScenarioLoaded onScenarioLoaded);

  Result<platform::Flow> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;

 private:
  const atr::FileSystem& fsys_;
  const data::GameData& gameData_;
  std::string filePrefix_;
  Loading loading_;
  OnScenarioLoaded onScenarioLoaded_;
  Label loadingText_;
  std::optional<BackgroundLoad<data::ScenarioData>> load_;
};

}  // namespace halvorn::ui
