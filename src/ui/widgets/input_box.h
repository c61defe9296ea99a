#pragma once

#include <functional>
#include <string>

#include "platform/input.h"
#include "ui/pad/pad_keys.h"
#include "ui/widgets/label.h"

namespace halvorn::ui {

// A one-line editor of up to `width` upper-case letters and dashes, with an inverted cell as
// its cursor. Enter hands over the text, Escape the empty text. The pad changes the letter in
// the cursor's cell, a new one behind the text included.
class InputBox {
 public:
  using OnEnter = std::function<void(const std::string&)>;

  // The label has one cell more than the text may use, for the cursor behind the last letter.
  InputBox(double x, double y, int width, const data::Font& font, OnEnter onEnter);

  void SetTextColor(int color) { label_.SetTextColor(color); }
  void SetBackgroundColor(int color) { label_.SetBackgroundColor(color); }
  // Answers as Escape does: with the empty text.
  void Cancel() { onEnter_(""); }
  // Takes at most one key per tick; the callback runs inside.
  void Update(const platform::Input& input);
  void Draw(platform::Image& screen) { label_.Draw(screen); }

  const std::string& Text() const { return text_; }
  int CursorPosition() const { return cursorPosition_; }
  const Label& GetLabel() const { return label_; }

 private:
  // Applies an editing key; false when the key changes nothing.
  bool edit(const PadKeys& input);
  // The letter at the cursor steps through A-Z and "-" (a new one when the cursor stands
  // behind the text); false when the text is full there.
  bool cycleLetter(int step);
  void insert(char c);

  Label label_;
  int width_;
  std::string text_;
  int cursorPosition_ = 0;
  OnEnter onEnter_;
};

}  // namespace halvorn::ui
