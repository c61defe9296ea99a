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
  // The program is about to end (the window was closed or the player quit).
  virtual void Exit() {}
};

}  // namespace halvorn::ui
