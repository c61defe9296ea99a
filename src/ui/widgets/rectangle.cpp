/*
 * Copies a filled image to the screen, comparing the wanted colour with the painted one first, so
 * several changes between draws cost one fill at most.
 */
#include "ui/widgets/rectangle.h"

#include "data/palette.h"

namespace halvorn::ui {

Rectangle::Rectangle(double x, double y, int width, int height)
    : x_(x), y_(y), image_(width, height) {
  image_.Fill(data::PaletteColor(currentColor_));
}

void Rectangle::Draw(platform::Image& screen) {
  if (targetColor_ != currentColor_) {
    image_.Fill(data::PaletteColor(targetColor_));
    currentColor_ = targetColor_;
  }
  screen.DrawImage(image_, {.translateX = x_, .translateY = y_});
}

}  // namespace halvorn::ui
