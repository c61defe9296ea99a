/*
 * Turns marked-up UTF-8 into display cells in one pass: a decoder yields one code point at a time,
 * and two flags decide whether it is markup or a cell.
 */
#include "ui/widgets/text_cells.h"

namespace halvorn::ui {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The code point that starts at text[i], and advances i past it.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto lead = static_cast<uint8_t>(text[i++]);
  if (lead < 0x80) return lead;
  int length = 0;
  uint32_t code = 0;
  uint32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3, code = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  // Looks ahead with j and moves i only on success, so decoding resumes right after the lead byte
  // of a bad sequence.
  size_t j = i;
  for (int k = 0; k < length; ++k, ++j) {
    if (j >= text.size() || (static_cast<uint8_t>(text[j]) & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (static_cast<uint8_t>(text[j]) & 0x3F);
  }
  // Rejects overlong forms, surrogates and values beyond Unicode: C0 80 decodes to 0, below the
  // minimum 0x80.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return kReplacement;
  }
  i = j;
  return code;
}

}  // namespace

std::vector<TextCell> TextCells(std::string_view text) {
  std::vector<TextCell> cells;
  bool inverted = false;
  bool escaping = false;
  for (size_t i = 0; i < text.size();) {
    const uint32_t code = NextCodePoint(text, i);
    if (!escaping && code == '\\') {
      escaping = true;
    } else if (!escaping && code == '*') {
      inverted = !inverted;
    } else {
      // A backslash at the end of the text never gets here and writes nothing.
      cells.push_back({code, inverted});
      escaping = false;
    }
  }
  return cells;
}

}  // namespace halvorn::ui
