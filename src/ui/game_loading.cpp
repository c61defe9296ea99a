/*
 * Loads the disk's data on a thread and animates a line meanwhile. The first Update starts the
 * thread, and later ones poll its channel until the data or an error arrives.
 */
#include "ui/game_loading.h"

#include "data/palette.h"

namespace halvorn::ui {

namespace {

constexpr data::Color kBlack{0, 0, 0, 255};
constexpr data::Color kWhite{255, 255, 255, 255};

}  // namespace

GameLoading::GameLoading(const atr::FileSystem& fsys, OnGameLoaded onGameLoaded)
    : fsys_(fsys), onGameLoaded_(std::move(onGameLoaded)) {}

GameLoading::~GameLoading() {
  // Both checks cover a screen destroyed before its first Update, which has neither channel nor
  // thread.
  if (loadingDone_) loadingDone_->Close();
  if (task_.joinable()) task_.join();
}

void GameLoading::loadGameData() {
  auto loaded = data::LoadGameData(fsys_);
  if (!loaded) {
    loadingDone_->Send(std::unexpected(loaded.error()));
    return;
  }
  gameData_.emplace(std::move(*loaded));
  loadingDone_->Send({});
}

Result<void> GameLoading::Update(const platform::Input&) {
  if (!loadingDone_) {
    // The channel must exist before the thread starts, since the thread sends through it.
    loadingDone_ = std::make_unique<sim::Channel<Result<void>>>();
    task_ = std::jthread([this] { loadGameData(); });
  } else if (auto done = loadingDone_->TryReceive()) {
    if (!*done) return *done;
    ++turnsLoading_;
    onGameLoaded_(std::move(*gameData_));
    return {};
  }
  ++turnsLoading_;
  return {};
}

void GameLoading::Draw(platform::Image& screen) {
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  if (!loadingRect_) loadingRect_.emplace(100, 1);
  // One pixel per draw: count 42 paints x = 42 white, count 142 paints it black.
  loadingRect_->Set(turnsLoading_ % 100, 0, turnsLoading_ % 200 >= 100 ? kBlack : kWhite);
  screen.DrawImage(*loadingRect_, {.translateX = 100, .translateY = 50});
}

}  // namespace halvorn::ui
