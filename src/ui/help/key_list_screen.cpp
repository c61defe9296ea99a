/*
 * Lays the key list out as a table of text labels, one per row, between a heading and a closing
 * line. All the work is done in the constructor; Draw paints the finished labels.
 */
#include "ui/help/key_list_screen.h"

#include <fmt/format.h>

#include <string>

#include "data/palette.h"
#include "ui/help/key_list.h"

namespace halvorn::ui {

namespace {

constexpr int kScreenWidth = 336;
constexpr int kKeysCells = 10, kPadCells = 9;

// The text as it stands, without the markup of labels.
std::string Plain(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Labels treat these two characters as markup, so a backslash goes before each.
    if (c == '*' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

KeyListScreen::KeyListScreen(const data::Font& font) {
  const int h = font.Size().height;
  const auto line = [&](const std::string& text, int row) {
    lines_.push_back(Label::DarkOnLight(Plain(text), 0, row * h, kScreenWidth, h, font));
  };
  int row = 0;
  line(fmt::format(" {:<{}}{:<{}}WHAT IT DOES", "KEYS", kKeysCells, "PAD", kPadCells), row++);
  for (const KeyHelp& help : KeyList()) {
    // Pad names are cut to 8 of their 9 cells, which keeps a blank before the description. That
    // starts at cell 20: one leading blank, 10 for the keys and 9 for the pad.
    line(fmt::format(" {:<{}}{:<{}}{}", help.keys, kKeysCells,
                     PadControlsOf(help).substr(0, kPadCells - 1), kPadCells, help.brief),
         row++);
  }
  line(" ANY KEY, BUTTON OR CLICK RETURNS", row);
  // The heading and the last line in inverse video.
  for (Label* label : {&lines_.front(), &lines_.back()}) {
    for (int cell = 0; cell < label->CellCount(); ++cell) label->SetCharInverted(cell, true);
  }
}

void KeyListScreen::Draw(platform::Image& screen) {
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  for (Label& label : lines_) label.Draw(screen);
}

}  // namespace halvorn::ui
