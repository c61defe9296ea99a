#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "ui/widgets/label.h"

namespace halvorn::ui {

// A scrolling list of texts with one highlighted item, chosen with the arrow keys and Enter,
// by a click or by a touch, or by letting go over it a button held since before the list
// opened (which highlights the item it points at); Escape chooses nothing (the empty text).
class ListBox {
 public:
  using OnEnter = std::function<void(const std::string&)>;

  // `height` rows of `width` cells from (x, y) down, showing the first items with the first
  // highlighted. The caller gives at least one item and no more rows than items.
  ListBox(double x, double y, int width, int height, std::vector<std::string> items,
          const data::Font& font, OnEnter onEnter);

  void SetTextColor(int color);
  void SetBackgroundColor(int color);
  // Answers as Escape does: with the empty text.
  void Cancel() { onEnter_(""); }
  // Takes at most one key, click or touch per tick; the callback runs inside.
  void Update(const platform::Input& input);
  void Draw(platform::Image& screen);

  int SelectedItem() const { return selectedItem_; }
  int TopItem() const { return topItem_; }
  const Label& Row(int i) const { return rows_[static_cast<size_t>(i)]; }

 private:
  // Chooses the item shown in row i.
  void choose(int row);
  // The row under the point, or -1.
  int rowAt(double px, double py) const;
  void redraw();

  std::vector<Label> rows_;
  int width_;
  int height_;
  std::vector<std::string> items_;
  int topItem_ = 0;
  int selectedItem_ = 0;
  OnEnter onEnter_;
};

}  // namespace halvorn::ui
