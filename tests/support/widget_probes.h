#pragma once

#include <initializer_list>
#include <string>

#include "platform/input.h"
#include "ui/widgets/label.h"

namespace halvorn::testing {

// The characters of a label's cells.
inline std::string Text(const ui::Label& label) {
  std::string text;
  for (const ui::TextCell& cell : label.Cells()) text += static_cast<char>(cell.rune);
  return text;
}

// A label's inverted cells as '#', the others as '.'.
inline std::string Inverted(const ui::Label& label) {
  std::string marks;
  for (const ui::TextCell& cell : label.Cells()) marks += cell.inverted ? '#' : '.';
  return marks;
}

// The input of one tick in which the keys went down.
inline platform::Input Pressed(std::initializer_list<platform::Key> keys) {
  platform::Input input;
  for (platform::Key key : keys) input.Apply(platform::KeyEvent{key, true});
  input.Tick();
  return input;
}

}  // namespace halvorn::testing
