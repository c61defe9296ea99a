#pragma once

#include <string>
#include <string_view>

namespace halvorn::platform {

// A notice that shows for a number of ticks and then goes.
class TimedNotice {
 public:
  // Shows the text from now on for `ticks` ticks, in place of any notice on show.
  void Show(std::string text, int ticks) {
    text_ = std::move(text);
    ticksLeft_ = ticks;
  }
  // `ticks` ticks went by.
  void Pass(int ticks) {
    ticksLeft_ -= ticks;
    if (ticksLeft_ <= 0) text_.clear();
  }
  // The notice on show; empty when there is none.
  std::string_view Text() const { return text_; }

 private:
  std::string text_;
  int ticksLeft_ = 0;
};

}  // namespace halvorn::platform
