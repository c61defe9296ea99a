/*
 * Shows a window of the items through a column of labels, row i holding item topItem_ + i, and
 * turns input into scrolling, highlighting and a callback with the chosen text. Keys, mouse and
 * touch form one chain of tests, so a source that matches shuts out the later ones for that
 * update. Changes of the selection end in a redraw that rebuilds the rows from the items.
 */
#include "ui/widgets/list_box.h"

#include "ui/pad/pad_keys.h"

namespace halvorn::ui {

using platform::Key;

ListBox::ListBox(double x, double y, int width, int height, std::vector<std::string> items,
                 const data::Font& font, OnEnter onEnter)
    : width_(width), height_(height), items_(std::move(items)), onEnter_(std::move(onEnter)) {
  const Dimensions glyph = font.Size();
  rows_.reserve(static_cast<size_t>(height));
  for (int i = 0; i < height; ++i) {
    // One arm is a temporary, so the expression yields a temporary string, which the reference
    // keeps alive for the loop body.
    const std::string& text =
        i < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(i)] : std::string();
    rows_.emplace_back(text, x, y + i * glyph.height, width * glyph.width, glyph.height, font);
  }
  if (!items_.empty() && height > 0) {
    for (int cell = 0; cell < width; ++cell) rows_[0].SetCharInverted(cell, true);
  }
}

void ListBox::SetTextColor(int color) {
  for (Label& row : rows_) row.SetTextColor(color);
}

void ListBox::SetBackgroundColor(int color) {
  for (Label& row : rows_) row.SetBackgroundColor(color);
}

void ListBox::Update(const platform::Input& input) {
  const int count = static_cast<int>(items_.size());
  const PadKeys keys(input, PadScreen::Menu);
  if (keys.IsKeyJustPressed(Key::Enter)) {
    // The test also covers an empty list, where the selection 0 equals the count.
    if (selectedItem_ < count) onEnter_(items_[static_cast<size_t>(selectedItem_)]);
  } else if (keys.IsKeyJustPressed(Key::Escape)) {
    onEnter_("");
  } else if (keys.IsKeyJustPressed(Key::ArrowDown)) {
    if (selectedItem_ + 1 < count) {
      // The window follows the selection: with 5 rows and top item 0, moving to item 5 makes the
      // distance 5, so the top becomes 1.
      ++selectedItem_;
      while (selectedItem_ - topItem_ >= height_) ++topItem_;
      redraw();
    }
  } else if (keys.IsKeyJustPressed(Key::ArrowUp)) {
    if (selectedItem_ > 0) {
      --selectedItem_;
      while (selectedItem_ < topItem_) --topItem_;
      redraw();
    }
  } else if (input.MouseButtonDuration() == 1 || input.IsMouseButtonJustReleased()) {
    // A click chooses as it presses; a button held since before the list opened (the order
    // menu) chooses where it is let go.
    const platform::Point cursor = input.Cursor();
    if (int row = rowAt(cursor.x, cursor.y); row >= 0) choose(row);
  } else if (input.MouseButtonDuration() > 1) {
    // Held on, the button highlights the row it points at.
    const platform::Point cursor = input.Cursor();
    const int row = rowAt(cursor.x, cursor.y);
    // Rows below the last item are ignored, and so is the row already selected, which would only
    // cause a needless repaint.
    if (row >= 0 && topItem_ + row != selectedItem_ && topItem_ + row < count) {
      selectedItem_ = topItem_ + row;
      redraw();
    }
  } else {
    for (int id : input.JustPressedTouchIDs()) {
      const platform::Point touch = input.TouchPosition(id);
      if (int row = rowAt(touch.x, touch.y); row >= 0) {
        choose(row);
        // Stops at the first new touch on a row, so a second finger makes no second choice.
        break;
      }
    }
  }
}

void ListBox::choose(int row) {
  selectedItem_ = topItem_ + row;
  if (selectedItem_ < static_cast<int>(items_.size())) {
    onEnter_(items_[static_cast<size_t>(selectedItem_)]);
  }
  // Runs after the callback, so the list must still exist when the callback returns.
  redraw();
}

int ListBox::rowAt(double px, double py) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].ContainsPoint(px, py)) return static_cast<int>(i);
  }
  return -1;
}

void ListBox::redraw() {
  for (int i = 0; i < height_; ++i) {
    Label& row = rows_[static_cast<size_t>(i)];
    // Without this, a shorter item would leave the tail of the previous one, and old highlighting
    // would remain.
    row.Clear();
    const int k = topItem_ + i;
    if (k < 0 || k >= static_cast<int>(items_.size())) continue;
    const std::string& item = items_[static_cast<size_t>(k)];
    if (k != selectedItem_) {
      row.SetText(item, 0);
      continue;
    }
    // The asterisks invert the item's own cells and the loop extends the bar: a plain three-letter
    // item in a row of 10 adds cells 3 to 9.
    row.SetText("*" + item + "*", 0);
    for (int cell = static_cast<int>(item.size()); cell < width_; ++cell) {
      row.SetCharInverted(cell, true);
    }
  }
}

void ListBox::Draw(platform::Image& screen) {
  for (Label& row : rows_) row.Draw(screen);
}

}  // namespace halvorn::ui
