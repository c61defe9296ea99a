#pragma once

#include "platform/image.h"

namespace halvorn::ui {

// A block of one palette colour, repainted only when its colour changes.
class Rectangle {
 public:
  // A block of colour 0.
  Rectangle(double x, double y, int width, int height);

  // Takes effect at the next draw.
  void SetColor(int color) { targetColor_ = color; }
  void Draw(platform::Image& screen);

 private:
  double x_, y_;
  platform::Image image_;
  int currentColor_ = 0;
  int targetColor_ = 0;
};

}  // namespace halvorn::ui
