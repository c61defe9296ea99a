#pragma once

#include <string_view>
#include <vector>

#include "data/font.h"
#include "platform/image.h"
#include "ui/widgets/text_cells.h"

namespace halvorn::ui {

// A row of character cells drawn with a disk font into an image of its own, which is repainted
// lazily: a write or a colour change repaints the whole row at the next draw, a Clear only the
// cells that change, and nothing at all while nothing changes.
class Label {
 public:
  // A label of ceil(width / glyph width) blank cells at (x, y), white text on black, showing
  // `text` (with the markup) from cell 0. The font must outlive the label.
  Label(std::string_view text, double x, double y, int width, int height, const data::Font& font);

  // Writes the text with the markup from cell x on; cells beyond the row are dropped, cells
  // after the text keep what they hold.
  void SetText(std::string_view text, int x);
  // Blanks every cell; only the cells that showed something else are repainted.
  void Clear();
  void SetTextColor(int color);
  void SetBackgroundColor(int color);
  // Sets one cell's inverse video; a cell beyond the row does nothing.
  void SetCharInverted(int x, bool inverted);

  // The row holds the text (with the markup) from cell x on, and blanks in every other cell.
  bool Shows(std::string_view text, int x) const;
  bool IsBlank() const { return Shows("", 0); }

  // True when the pixel (px, py) lies on the label.
  bool ContainsPoint(double px, double py) const;
  int CellCount() const { return static_cast<int>(targetCells_.size()); }
  const std::vector<TextCell>& Cells() const { return targetCells_; }

  void Draw(platform::Image& screen);

  // A label of the intro screens and of buttons: dark text (colour 0) on light ground (15).
  static Label DarkOnLight(std::string_view text, double x, double y, int width, int height,
                           const data::Font& font);

 private:
  double x_, y_;
  const data::Font* font_;
  platform::Image image_;
  int textColor_ = 15;
  int backgroundColor_ = 0;
  bool dirty_ = true;
  std::vector<TextCell> cells_;        // what the image shows
  std::vector<TextCell> targetCells_;  // what it is to show
};

}  // namespace halvorn::ui
