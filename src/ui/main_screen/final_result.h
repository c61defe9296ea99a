#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/font.h"
#include "ui/sub_game.h"
#include "ui/widgets/label.h"

namespace halvorn::ui {

// The last screen of a game: its result, the play balance and the player's rank; Enter, a
// click or a tap starts a new game.
class FinalResult : public SubGame {
 public:
  // The result and difficulty index the score's tables; a rank below the table reads as its
  // lowest rank. `side` names the side the result is for, on a line above it, in a game of two
  // players; empty, no such line. The font must outlive the screen.
  FinalResult(int64_t result, int64_t difficulty, int64_t rank, std::string_view side,
              const data::Font& font, std::function<void()> onRestartGame);

  Result<platform::Flow> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;
  bool StoodStill() const override { return true; }

  const std::vector<Label>& Text() const { return text_; }

 private:
  std::function<void()> onRestartGame_;
  std::vector<Label> text_;  // the prompt first
  bool padWords_ = false;    // the prompt names the pad's button
};

}  // namespace halvorn::ui
