/*
 * Pairs a label with a fixed hit area and reports clicks and touches that fall inside it.
 */
#include "ui/widgets/button.h"

namespace halvorn::ui {

Button::Button(std::string_view text, double x, double y, int width, int height,
               const data::Font& font)
    : label_(Label::DarkOnLight(text, x, y, width, height, font)),
      minX_(static_cast<int>(x)),
      minY_(static_cast<int>(y)),
      maxX_(static_cast<int>(x) + width),
      maxY_(static_cast<int>(y) + height) {}

void Button::SetText(std::string_view text) {
  label_.Clear();
  label_.SetText(text, 0);
}

bool Button::Update(const platform::Input& input) const {
  if (input.IsMouseButtonJustReleased() && contains(input.Cursor())) return true;
  for (int id : input.JustPressedTouchIDs()) {
    if (contains(input.TouchPosition(id))) return true;
  }
  return false;
}

bool Button::contains(platform::Point p) const {
  return minX_ <= p.x && p.x < maxX_ && minY_ <= p.y && p.y < maxY_;
}

}  // namespace halvorn::ui
