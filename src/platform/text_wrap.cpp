#include "platform/text_wrap.h"

#include <algorithm>

namespace halvorn::platform {

namespace {

// Adds the lines of one paragraph, which holds no line feed.
void WrapParagraph(std::string_view text, size_t columns, std::vector<std::string>& lines) {
  while (true) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.size() <= columns) {
      lines.emplace_back(text);
      return;
    }
    // The last space that leaves the line no longer than the columns; a word as long as the
    // line or longer is cut.
    const size_t space = text.rfind(' ', columns);
    const size_t end = space == std::string_view::npos ? columns : space;
    std::string_view line = text.substr(0, end);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end);
  }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int columns) {
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::vector<std::string> lines;
  while (true) {
    const size_t feed = text.find('\n');
    WrapParagraph(text.substr(0, feed), width, lines);
    if (feed == std::string_view::npos) return lines;
    text.remove_prefix(feed + 1);
  }
}

}  // namespace halvorn::platform
