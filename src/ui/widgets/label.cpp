/*
 * Keeps two rows of cells, the wanted one and the one last painted, and reconciles them only when
 * drawing. Writes go to the wanted row; Draw renders the glyphs that differ and then copies the
 * whole image to the screen. The dirty flag overrides the comparison, which cannot notice a colour
 * change because cells hold no colours.
 */
#include "ui/widgets/label.h"

#include "data/palette.h"

namespace halvorn::ui {

namespace {

constexpr uint32_t kBlank = ' ';

// A glyph in the given colours: pixel value 0 takes the background, 1 the text colour, and
// the other values of a two-bit font keep the glyph palette's colours.
platform::Image GlyphImage(const PalettedImage& glyph, int background, int text) {
  platform::Image image(glyph.Width(), glyph.Height());
  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < glyph.Width(); ++x) {
      const uint8_t value = glyph.At(x, y);
      image.Set(x, y,
                value == 0   ? data::PaletteColor(background)
                : value == 1 ? data::PaletteColor(text)
                             : glyph.ColorAt(x, y));
    }
  }
  return image;
}

}  // namespace

Label::Label(std::string_view text, double x, double y, int width, int height,
             const data::Font& font)
    : x_(x), y_(y), font_(&font), image_(width, height) {
  const int glyphWidth = font.Size().width;
  // Rounds up, so a partly visible cell counts: 20 pixels with glyphs 8 wide give 27 / 8 = 3
  // cells. A glyph width of 0 gives none.
  const size_t count =
      glyphWidth > 0 ? static_cast<size_t>((width + glyphWidth - 1) / glyphWidth) : 0;
  cells_.assign(count, TextCell{0, false});
  targetCells_.assign(count, TextCell{kBlank, false});
  SetText(text, 0);
}

Label Label::DarkOnLight(std::string_view text, double x, double y, int width, int height,
                         const data::Font& font) {
  Label label(text, x, y, width, height, font);
  label.SetTextColor(data::kColorBlack);
  label.SetBackgroundColor(data::kColorLightGrey);
  return label;
}

void Label::SetText(std::string_view text, int x) {
  // A negative start writes nothing, not even the part of the text that would reach the row.
  if (x < 0) return;
  size_t i = static_cast<size_t>(x);
  for (const TextCell& cell : TextCells(text)) {
    if (i >= targetCells_.size()) break;
    targetCells_[i++] = cell;
    dirty_ = true;
  }
}

bool Label::Shows(std::string_view text, int x) const {
  const std::vector<TextCell> shown = TextCells(text);
  for (size_t i = 0; i < targetCells_.size(); ++i) {
    // Signed, so that cells before x get a negative index and must be blank: with x = 2, cell 0
    // gives -2.
    const int64_t k = static_cast<int64_t>(i) - x;
    const TextCell want =
        k >= 0 && k < std::ssize(shown) ? shown[static_cast<size_t>(k)] : TextCell{kBlank, false};
    if (targetCells_[i] != want) return false;
  }
  return true;
}

void Label::Clear() {
  // Leaves the dirty flag alone, so the next draw finds the changed cells by comparison.
  targetCells_.assign(targetCells_.size(), TextCell{kBlank, false});
}

void Label::SetTextColor(int color) {
  if (color == textColor_) return;
  textColor_ = color;
  dirty_ = true;
}

void Label::SetBackgroundColor(int color) {
  if (color == backgroundColor_) return;
  backgroundColor_ = color;
  dirty_ = true;
}

void Label::SetCharInverted(int x, bool inverted) {
  if (x < 0 || x >= CellCount()) return;
  targetCells_[static_cast<size_t>(x)].inverted = inverted;
  dirty_ = true;
}

bool Label::ContainsPoint(double px, double py) const {
  // The right and bottom edges are excluded, so adjoining labels never both claim a pixel.
  return x_ <= px && px < x_ + image_.Width() && y_ <= py && py < y_ + image_.Height();
}

void Label::Draw(platform::Image& screen) {
  // The fill also colours pixels that no glyph covers.
  if (dirty_) image_.Fill(data::PaletteColor(backgroundColor_));
  const int glyphWidth = font_->Size().width;
  for (size_t i = 0; i < targetCells_.size(); ++i) {
    const TextCell& target = targetCells_[i];
    if (!dirty_ && cells_[i] == target) continue;
    const int background = target.inverted ? textColor_ : backgroundColor_;
    const int text = target.inverted ? backgroundColor_ : textColor_;
    image_.DrawImage(GlyphImage(font_->Glyph(target.rune), background, text),
                     {.translateX = static_cast<double>(i) * glyphWidth});
    // Recorded per cell; otherwise a changed cell would be painted again at each draw.
    cells_[i] = target;
  }
  dirty_ = false;
  screen.DrawImage(image_, {.translateX = x_, .translateY = y_});
}

}  // namespace halvorn::ui
