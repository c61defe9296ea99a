#pragma once

#include "base/result.h"
#include "platform/image.h"
#include "platform/input.h"

namespace halvorn::ui {

// One screen of the game: updated once per tick, drawn once per frame onto the logical screen.
class SubGame {
 public:
  virtual ~SubGame() = default;
  virtual Result<void> Update(const platform::Input& input) = 0;
  virtual void Draw(platform::Image& screen) = 0;
  // True when, in its present state, the screen's picture changes only with the player's input:
  // while the input is quiet it draws what it drew last.
  virtual bool ChangesOnlyWithInput() const { return false; }
  // The program is about to end (the window was closed or the player quit).
  virtual void Exit() {}
};

}  // namespace halvorn::ui
