#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "atr/file_system.h"
#include "data/game_data.h"
#include "sim/channel.h"
#include "ui/sub_game.h"

namespace halvorn::ui {

// The disk-loading screen: loads the disk's data on a background task and, while it runs, draws
// a one-pixel line at (100, 50) that fills with white over 100 updates and is erased with black
// over the next 100. Success hands the data to onGameLoaded; a failure is returned from Update.
class GameLoading : public SubGame {
 public:
  using OnGameLoaded = std::function<void(data::GameData)>;

  GameLoading(const atr::FileSystem& fsys, OnGameLoaded onGameLoaded);
  // Stops waiting for the task and joins it: the loading step runs to its end, but nothing is
  // left running.
  ~GameLoading() override;
  GameLoading(const GameLoading&) = delete;
  GameLoading& operator=(const GameLoading&) = delete;

  Result<void> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;

 private:
  void loadGameData();

  const atr::FileSystem& fsys_;
  OnGameLoaded onGameLoaded_;
  // The task's completion; it writes gameData_ before it sends.
  std::unique_ptr<sim::Channel<Result<void>>> loadingDone_;
  std::optional<data::GameData> gameData_;
  int turnsLoading_ = 0;
  std::optional<platform::Image> loadingRect_;
  std::jthread task_;
};

}  // namespace halvorn::ui
