/*
 * Turns key presses into edits of one line of text and rebuilds the label from that text. An
 * update settles Enter and Escape first, then lets one editing branch change the text or the
 * cursor, and rewrites the label only when that branch reports a change. The cursor index stays
 * between 0 and the text's length.
 */
#include "ui/widgets/input_box.h"

#include <string_view>

namespace halvorn::ui {

using platform::Key;

InputBox::InputBox(double x, double y, int width, const data::Font& font, OnEnter onEnter)
    : label_("", x, y, (width + 1) * font.Size().width, font.Size().height, font),
      width_(width),
      onEnter_(std::move(onEnter)) {}

void InputBox::Update(const platform::Input& input) {
  const PadKeys keys(input, PadScreen::TextEntry);
  if (keys.IsKeyJustPressed(Key::Enter)) {
    onEnter_(text_);
    return;
  }
  if (keys.IsKeyJustPressed(Key::Escape)) {
    onEnter_("");
    return;
  }
  if (!edit(keys)) return;
  // Clear removes the old cursor's inversion and the letters a deletion leaves over; the cursor is
  // marked last because writing the text resets its cells.
  label_.Clear();
  label_.SetText(text_, 0);
  label_.SetCharInverted(cursorPosition_, true);
}

bool InputBox::edit(const PadKeys& input) {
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
    // With "ABC" and the cursor at 2, this erases index 1 and leaves "AC" with the cursor at 1.
    text_.erase(cursor - 1, 1);
    --cursorPosition_;
  } else if (input.IsKeyJustPressed(Key::Delete)) {
    if (cursorPosition_ == length) return false;
    text_.erase(cursor, 1);
  } else if (input.IsActionJustPressed(PadAction::NextLetter)) {
    return cycleLetter(1);
  } else if (input.IsActionJustPressed(PadAction::PreviousLetter)) {
    return cycleLetter(-1);
  } else if (length >= width_) {
    // Tested after moves, deletions and letter cycling, so that a full text can still be edited.
    return false;
  } else if (input.IsKeyJustPressed(Key::Minus)) {
    insert('-');
  } else {
    for (int letter = 0; letter < 26; ++letter) {
      // Relies on the key codes from A to Z being consecutive.
      if (input.IsKeyJustPressed(static_cast<Key>(static_cast<int>(Key::A) + letter))) {
        insert(static_cast<char>('A' + letter));
        return true;
      }
    }
    return false;
  }
  return true;
}

bool InputBox::cycleLetter(int step) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
  const auto cursor = static_cast<size_t>(cursorPosition_);
  if (cursor == text_.size()) {
    if (std::ssize(text_) >= width_) return false;
    // The cursor stays on the new letter, so the next press cycles it.
    text_ += step > 0 ? kLetters.front() : kLetters.back();
    return true;
  }
  const auto count = static_cast<int>(kLetters.size());
  const auto at = static_cast<int>(kLetters.find(text_[cursor]));
  // Adding the count keeps the remainder from going negative: back from "A" is (0 - 1 + 27) % 27 =
  // 26, the dash.
  text_[cursor] = kLetters[static_cast<size_t>((at + step + count) % count)];
  return true;
}

void InputBox::insert(char c) {
  text_.insert(static_cast<size_t>(cursorPosition_), 1, c);
  ++cursorPosition_;
}

}  // namespace halvorn::ui
