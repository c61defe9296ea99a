#pragma once

#include <vector>

#include "data/font.h"
#include "platform/image.h"
#include "ui/widgets/label.h"

namespace halvorn::ui {

// The key list on one screen (F1 on the map): each line's keys, the pad's controls for the
// same, and what they do, dark on light as the intro screens.
class KeyListScreen {
 public:
  // The font must outlive the screen.
  explicit KeyListScreen(const data::Font& font);

  void Draw(platform::Image& screen);
  const std::vector<Label>& Lines() const { return lines_; }

 private:
  std::vector<Label> lines_;
};

}  // namespace halvorn::ui
