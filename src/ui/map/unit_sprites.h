#pragma once

#include <array>
#include <optional>

#include "data/color_schemes.h"
#include "data/sprites.h"
#include "data/units.h"
#include "platform/image.h"
#include "sim/options.h"

namespace halvorn::ui {

// The picture of a unit on the map: the symbol or the icon of its type, in the colour scheme
// its colour palette names, by day or night. Every coloured sprite is made once.
class UnitSprites {
 public:
  // The sprites and the colours must outlive this object. Symbols by day to begin with.
  UnitSprites(const data::Sprites& sprites, data::ColorSchemes& colors)
      : sprites_(sprites), colors_(colors) {}

  void SetIsNight(bool isNight) { isNight_ = isNight ? 1 : 0; }
  void SetUnitDisplay(sim::UnitDisplay unitDisplay) { unitDisplay_ = unitDisplay; }
  // From the sprite byte ColorPalette x 16 + Type: the scheme in its top two bits, the sprite
  // number in its low four.
  const platform::Image& GetSpriteForUnit(const data::Unit& unit) {
    return GetSprite(unit.ColorPalette, unit.Type);
  }
  const platform::Image& GetSprite(int64_t colorPalette, int64_t type);

 private:
  using Cache = std::array<std::array<std::array<std::optional<platform::Image>, 16>, 4>, 2>;

  const data::Sprites& sprites_;
  data::ColorSchemes& colors_;
  int isNight_ = 0;
  sim::UnitDisplay unitDisplay_{0};
  Cache unitSymbolImages_;
  Cache unitIconImages_;
};

}  // namespace halvorn::ui
