#pragma once

#include <string_view>

#include "platform/input.h"
#include "ui/widgets/label.h"

namespace halvorn::ui {

// A label that reacts to the mouse (on release) and to touches (on first contact), drawn as
// dark text on light ground.
class Button {
 public:
  Button(std::string_view text, double x, double y, int width, int height, const data::Font& font);

  // Replaces the text: blanks the label, then writes the text with the markup from cell 0.
  void SetText(std::string_view text);
  // True when the left button was released over the button in this tick, or else a touch
  // began on it.
  bool Update(const platform::Input& input) const;
  void Draw(platform::Image& screen) { label_.Draw(screen); }

  const Label& GetLabel() const { return label_; }

 private:
  bool contains(platform::Point p) const;

  Label label_;
  int minX_, minY_, maxX_, maxY_;  // the min corner inclusive, the max corner exclusive
};

}  // namespace halvorn::ui
