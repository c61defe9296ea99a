#pragma once

#include "base/result.h"
#include "platform/app.h"
#include "platform/image.h"
#include "platform/input.h"

namespace halvorn::ui {

// One screen of the game: updated once per tick, drawn once per frame onto the logical screen.
class SubGame {
 public:
  virtual ~SubGame() = default;
  virtual Result<platform::Flow> Update(const platform::Input& input) = 0;
  virtual void Draw(platform::Image& screen) = 0;
  // True when the last update, its input quiet (Input::Quiet), left the picture as it was: the
  // screen would draw what it drew before. A screen that changes only with input always does.
  virtual bool StoodStill() const { return false; }
  // The program is about to end (the window was closed or the player quit).
  virtual void Exit() {}
};

}  // namespace halvorn::ui
