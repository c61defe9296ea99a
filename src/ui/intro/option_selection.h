#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/font.h"
#include "data/game.h"
#include "platform/image.h"
#include "sim/options.h"
#include "ui/sub_game.h"
#include "ui/widgets/button.h"
#include "ui/widgets/label.h"

namespace halvorn::ui {

// The options screen: who commands each side, intelligence, unit display, play balance and
// speed, one row each, changed by clicks and taps on their values (which bring the cursor to
// the row) or by the arrow keys on the row of the cursor, and confirmed with Enter or a click
// or a tap on the last line.
class OptionSelection : public SubGame {
 public:
  using OnOptionsSelected = std::function<void(const sim::Options&)>;

  // The font must outlive the screen.
  OptionSelection(data::Game game, const data::Font& font, OnOptionsSelected onOptionsSelected);

  Result<platform::Flow> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;
  bool StoodStill() const override { return true; }

  const sim::Options& Options() const { return options_; }
  int CursorRow() const { return cursorRow_; }

 private:
  static constexpr int kRows = 6;

  // Changes the option of a row to its next value (forwards) or its previous one.
  void change(int row, bool forwards);
  // The text of a row's current value.
  std::string valueText(int row) const;
  void confirm();

  const data::Font& font_;
  std::array<std::string_view, 5> balanceLabels_;  // the play balance's, from the game's rules
  OnOptionsSelected onOptionsSelected_;
  sim::Options options_;
  std::vector<Label> labels_;
  std::vector<Button> buttons_;  // one per row
  std::optional<platform::Image> cursorImage_;
  int cursorRow_ = 0;
  bool confirmed_ = false;
  bool padWords_ = false;  // the prompt names the pad's button
};

}  // namespace halvorn::ui
