/*
 * Stacks labels one glyph high and passes each operation on to the rows it concerns. Row numbers
 * outside the stack are ignored when writing.
 */
#include "ui/widgets/message_box.h"

namespace halvorn::ui {

MessageBox::MessageBox(double x, double y, int width, int height, const data::Font& font) {
  const int glyphHeight = font.Size().height;
  // Rounds up: a height of 20 with glyphs 8 high gives 27 / 8 = 3 rows.
  const int count = glyphHeight > 0 ? (height + glyphHeight - 1) / glyphHeight : 0;
  rows_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    rows_.emplace_back("", x, y + i * glyphHeight, width, glyphHeight, font);
  }
}

void MessageBox::Print(std::string_view str, int x, int y) {
  for (int row = y;; ++row) {
    const size_t end = str.find('\n');
    // A line outside the rows is still consumed, so printing at y = -1 puts the second line into
    // row 0.
    if (hasRow(row)) rows_[static_cast<size_t>(row)].SetText(str.substr(0, end), x);
    if (end == std::string_view::npos) break;
    str.remove_prefix(end + 1);
  }
}

void MessageBox::Clear() {
  for (Label& row : rows_) row.Clear();
}

void MessageBox::ClearRow(int y) {
  if (hasRow(y)) rows_[static_cast<size_t>(y)].Clear();
}

void MessageBox::SetTextColor(int color) {
  for (Label& row : rows_) row.SetTextColor(color);
}

void MessageBox::SetRowBackground(int y, int color) {
  if (hasRow(y)) rows_[static_cast<size_t>(y)].SetBackgroundColor(color);
}

void MessageBox::Draw(platform::Image& screen) {
  for (Label& row : rows_) row.Draw(screen);
}

}  // namespace halvorn::ui
