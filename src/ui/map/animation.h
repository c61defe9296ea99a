#pragma once

#include <span>
#include <vector>

#include "data/coords.h"
#include "data/units.h"
#include "platform/image.h"
#include "ui/map/map_view.h"
#include "ui/sound/audio_player.h"

namespace halvorn::ui {

// A short map animation that the main screen shows while the simulation waits: updated once
// per tick until done, drawn after the map view.
class Animation {
 public:
  virtual ~Animation() = default;
  virtual bool Done() const = 0;
  virtual void Update() = 0;
  virtual void Draw(platform::Image& screen) = 0;
};

// The message icons of a combat, largest circle first, and the arrows of the unit report.
inline constexpr int CircleIcons[] = {7, 6, 5, 4, 3, 2, 1};
inline constexpr int ArrowIcons[] = {16, 17, 18, 19, 20, 21, 22, 23};

// A unit's sprite gliding from one tile to the next over `frames` ticks, with a rising tone
// on voices 0 and 1 when a player is given.
class UnitAnimation : public Animation {
 public:
  UnitAnimation(MapView& mapView, AudioPlayer* player, data::Unit unit, data::MapCoords xy0,
                data::MapCoords xy1, int frames);
  bool Done() const override { return elapsed_ >= frames_; }
  void Update() override;
  void Draw(platform::Image& screen) override;

 private:
  MapView& mapView_;
  AudioPlayer* player_;
  const platform::Image* sprite_ = nullptr;
  data::Unit unit_;
  data::MapCoords xy0_, xy1_;
  int frames_;
  int elapsed_ = 0;
};

// A message icon gliding from one tile to the next over `frames` ticks (at least one).
class IconAnimation : public Animation {
 public:
  IconAnimation(MapView& mapView, int icon, data::MapCoords xy0, data::MapCoords xy1, int frames);
  bool Done() const override { return elapsed_ >= frames_; }
  void Update() override { ++elapsed_; }
  void Draw(platform::Image& screen) override;

 private:
  MapView& mapView_;
  const platform::Image& sprite_;
  data::MapCoords xy0_, xy1_;
  int frames_;
  int elapsed_ = 0;
};

// A sequence of icons on one tile, three ticks each, shown by the map view; the last one stays
// on show after the animation.
class IconsAnimation : public Animation {
 public:
  // The list must not be empty.
  IconsAnimation(MapView& mapView, std::span<const int> icons, data::MapCoords xy);
  bool Done() const override;
  void Update() override;
  void Draw(platform::Image&) override {}

 private:
  MapView& mapView_;
  std::vector<int> icons_;
  data::MapCoords xy_;
  int elapsed_ = 0;
};

}  // namespace halvorn::ui
