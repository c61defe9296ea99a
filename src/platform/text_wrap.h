#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvorn::platform {

// The text broken into lines of at most `columns` characters (at least one): at the spaces
// between words where it can, within a word longer than a line where it must, and at every
// line feed. The spaces at a break are dropped.
std::vector<std::string> WrapText(std::string_view text, int columns);

}  // namespace halvorn::platform
