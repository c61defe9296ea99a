/*
 * The first Update starts the load and later ones poll it, so a result is seen on the second call
 * at the earliest. Every Update that does not fail advances a counter, from which Draw places the
 * pixel to paint.
 */
#include "ui/intro/game_loading.h"

#include "data/palette.h"

namespace halvorn::ui {

namespace {

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

}  // namespace

GameLoading::GameLoading(const atr::FileSystem& fsys, Loading loading, OnGameLoaded onGameLoaded)
    : fsys_(fsys), loading_(loading), onGameLoaded_(std::move(onGameLoaded)) {}

Result<platform::Flow> GameLoading::Update(const platform::Input&) {
  if (!load_) {
    load_.emplace([this] { return data::LoadGameData(fsys_); }, loading_);
  } else if (auto loaded = load_->Poll()) {
    auto gameData = TRY(std::move(*loaded));
    ++turnsLoading_;
    onGameLoaded_(std::move(gameData));
    return {};
  }
  ++turnsLoading_;
  return {};
}

void GameLoading::Draw(platform::Image& screen) {
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  // The image is kept between draws because each draw sets a single pixel and relies on the
  // earlier ones still being there.
  if (!loadingRect_) loadingRect_.emplace(100, 1);
  // At count 99 the last pixel turns white, at 150 pixel 50 turns black, and at 200 the white pass
  // starts again from pixel 0.
  loadingRect_->Set(turnsLoading_ % 100, 0, turnsLoading_ % 200 >= 100 ? kBlack : kWhite);
  screen.DrawImage(*loadingRect_, {.translateX = 100, .translateY = 50});
}

}  // namespace halvorn::ui
