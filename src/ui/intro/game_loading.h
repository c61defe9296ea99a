#pragma once

#include <functional>
#include <optional>

#include "atr/file_system.h"
#include "data/game_data.h"
#include "ui/intro/background_load.h"
#include "ui/sub_game.h"

namespace halvorn::ui {

// The disk-loading screen: loads the disk's data on a background task and, while it runs, draws
// a one-pixel line at (100, 50) that fills with white over 100 updates and is erased with black
// over the next 100. Success hands the data to onGameLoaded; a failure is returned from Update.
class GameLoading : public SubGame {
 public:
  using OnGameLoaded = std::function<void(data::GameData)>;

  // The disk must outlive the screen. Dropping the screen joins the loading task.
  GameLoading(const atr::FileSystem& fsys, Loading loading, OnGameLoaded onGameLoaded);

  Result<platform::Flow> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;

 private:
  const atr::FileSystem& fsys_;
  Loading loading_;
  OnGameLoaded onGameLoaded_;
  std::optional<BackgroundLoad<data::GameData>> load_;
  int turnsLoading_ = 0;
  std::optional<platform::Image> loadingRect_;
};

}  // namespace halvorn::ui
