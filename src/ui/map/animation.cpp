/*
 * Steps and draws short map animations, one tick at a time. The two gliding kinds count ticks in
 * Update, and Draw turns the elapsed share of their frames into a point between two tiles. The
 * icon sequence draws nothing itself: each Update hands the map view the icon that is due.
 */
#include "ui/map/animation.h"

#include "base/fatal.h"

namespace halvorn::ui {

namespace {

// The ticks each icon of a sequence shows.
constexpr int kTicksPerIcon = 3;

}  // namespace

UnitAnimation::UnitAnimation(MapView& mapView, AudioPlayer* player, data::Unit unit,
                             data::MapCoords xy0, data::MapCoords xy1, int frames)
    : mapView_(mapView),
      player_(player),
      unit_(std::move(unit)),
      xy0_(xy0),
      xy1_(xy1),
      frames_(frames) {}

void UnitAnimation::Update() {
  ++elapsed_;
  if (!player_) return;
  if (elapsed_ < frames_) {
    player_->SetFrequency(0, 70);
    // The value climbs from 54 towards 63: with 12 frames, tick 4 gives 4 * 9 / 12 + 54 = 57.
    player_->SetFrequency(1, static_cast<uint8_t>(elapsed_ * 9 / frames_ + 54));
  } else {
    player_->SetFrequency(0, 0);
    player_->SetFrequency(1, 0);
  }
}

void UnitAnimation::Draw(platform::Image& screen) {
  if (!sprite_) sprite_ = &mapView_.GetSpriteForUnit(unit_);
  mapView_.DrawSpriteBetween(*sprite_, xy0_, xy1_, static_cast<double>(elapsed_) / frames_, screen);
}

IconAnimation::IconAnimation(MapView& mapView, int icon, data::MapCoords xy0, data::MapCoords xy1,
                             int frames)
    : mapView_(mapView),
      sprite_(mapView.GetSpriteFromIcon(icon)),
      xy0_(xy0),
      xy1_(xy1),
      frames_(frames) {
  // Draw divides by the frame count, so zero must be refused here.
  if (frames < 1) Fatal("frames must be positive");
}

void IconAnimation::Draw(platform::Image& screen) {
  mapView_.DrawSpriteBetween(sprite_, xy0_, xy1_, static_cast<double>(elapsed_) / frames_, screen);
}

IconsAnimation::IconsAnimation(MapView& mapView, std::span<const int> icons, data::MapCoords xy)
    : mapView_(mapView), icons_(icons.begin(), icons.end()), xy_(xy) {
  if (icons_.empty()) Fatal("icons cannot be empty");
}

bool IconsAnimation::Done() const {
  // Done as soon as the last icon comes up: seven icons end at tick 18, as 18 / 3 = 6.
  return elapsed_ / kTicksPerIcon >= static_cast<int>(icons_.size()) - 1;
}

void IconsAnimation::Update() {
  ++elapsed_;
  const size_t i = static_cast<size_t>(elapsed_ / kTicksPerIcon);
  mapView_.ShowIcon(i < icons_.size() - 1 ? icons_[i] : icons_.back(), xy_, -1, -5);
}

}  // namespace halvorn::ui
