#pragma once

#include <string_view>

namespace halvorn::ui {

// The prompts that name a key or a button. Each has the keyboard's words and the pad's, in the
// same place and style: the pad's are shown when the pad was the last device pressed
// (platform::Input::PadInUse).
enum class Prompt {
  StartGame,  // the options screen's last line
  NewGame,    // the final result
  Cancel,     // under a dialog of the main screen
  Continue,   // the units are off the map
  Results,    // the status bar once the game is over
  Replace,    // a save would take an existing one's place
};

std::string_view PromptText(Prompt prompt, bool pad);

}  // namespace halvorn::ui
