#pragma once

#include <string_view>
#include <vector>

#include "ui/widgets/label.h"

namespace halvorn::ui {

// Several rows of text, one label per row of glyphs.
class MessageBox {
 public:
  // ceil(height / glyph height) rows of `width` pixels from (x, y) down.
  MessageBox(double x, double y, int width, int height, const data::Font& font);

  // Writes each line of str (split at "\n") with the markup into row y + j from cell x on;
  // lines below the last row are dropped, and the rest of a row is kept.
  void Print(std::string_view str, int x, int y);
  void Clear();
  // Blanks row y, if there is one.
  void ClearRow(int y);
  void SetTextColor(int color);
  void SetRowBackground(int y, int color);
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const Label& Row(int y) const { return rows_[static_cast<size_t>(y)]; }

  void Draw(platform::Image& screen);

 private:
  bool hasRow(int y) const { return y >= 0 && y < RowCount(); }

  std::vector<Label> rows_;
};

}  // namespace halvorn::ui
