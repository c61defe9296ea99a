#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace halvorn::ui {

// One character cell of a row of text: a character code and whether its text and background
// colours are swapped.
struct TextCell {
  uint32_t rune = 0;
  bool inverted = false;

  bool operator==(const TextCell&) const = default;
};

// The cells that a text fills, decoded from UTF-8 (a byte that starts no valid sequence gives
// U+FFFD) and read with the markup of every text on screen: an asterisk toggles inverse video
// and writes nothing, a backslash writes the character after it as it is ("\*" an asterisk,
// "\\" a backslash) and nothing itself.
std::vector<TextCell> TextCells(std::string_view text);

}  // namespace halvorn::ui
