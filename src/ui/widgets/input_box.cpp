#include "ui/widgets/input_box.h"

namespace halvorn::ui {

using platform::Key;

InputBox::InputBox(double x, double y, int width, const data::Font& font, OnEnter onEnter)
    : label_("", x, y, (width + 1) * font.Size().width, font.Size().height, font),
      width_(width),
      onEnter_(std::move(onEnter)) {}

void InputBox::Update(const platform::Input& input) {
  if (input.IsKeyJustPressed(Key::Enter)) {
    onEnter_(text_);
    return;
  }
  if (input.IsKeyJustPressed(Key::Escape)) {
    onEnter_("");
    return;
  }
  if (!edit(input)) return;
  label_.Clear();
  label_.SetText(text_, 0);
  label_.SetCharInverted(cursorPosition_, true);
}

bool InputBox::edit(const platform::Input& input) {
  const int length = static_cast<int>(text_.size());
  const size_t cursor = static_cast<size_t>(cursorPosition_);
  if (input.IsKeyJustPressed(Key::ArrowLeft)) {
    if (cursorPosition_ == 0) return false;
    --cursorPosition_;
  } else if (input.IsKeyJustPressed(Key::ArrowRight)) {
    if (cursorPosition_ == length) return false;
    ++cursorPosition_;
  } else if (input.IsKeyJustPressed(Key::Home)) {
    cursorPosition_ = 0;
  } else if (input.IsKeyJustPressed(Key::End)) {
    cursorPosition_ = length;
  } else if (input.IsKeyJustPressed(Key::Backspace)) {
    if (cursorPosition_ == 0) return false;
    text_.erase(cursor - 1, 1);
    --cursorPosition_;
  } else if (input.IsKeyJustPressed(Key::Delete)) {
    if (cursorPosition_ == length) return false;
    text_.erase(cursor, 1);
  } else if (length >= width_) {
    return false;
  } else if (input.IsKeyJustPressed(Key::Minus)) {
    insert('-');
  } else {
    for (int letter = 0; letter < 26; ++letter) {
      if (input.IsKeyJustPressed(static_cast<Key>(static_cast<int>(Key::A) + letter))) {
        insert(static_cast<char>('A' + letter));
        return true;
      }
    }
    return false;
  }
  return true;
}

void InputBox::insert(char c) {
  text_.insert(static_cast<size_t>(cursorPosition_), 1, c);
  ++cursorPosition_;
}

}  // namespace halvorn::ui
