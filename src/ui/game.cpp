#include "ui/game.h"

#include "data/palette.h"
#include "ui/game_loading.h"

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
  if (!audioContext_) {
    auto context = openAudio_();
    if (!context) return Errorf("cannot create audio context ({})", context.error());
    audioContext_ = std::move(*context);
    audioPlayer_ = std::make_unique<AudioPlayer>(*audioContext_);
  }
  if (!subGame_) return {};
  auto updated = subGame_->Update(input);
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
  gameData_.emplace(std::move(gameData));
  // The scenario selection comes here.
  switchTo(nullptr);
}

}  // namespace halvorn::ui
