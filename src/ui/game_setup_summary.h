#pragma once

#include <string_view>
#include <vector>

#include "data/font.h"
#include "sim/options.h"
#include "ui/label.h"
#include "ui/sub_game.h"

namespace halvorn::ui {

// The screen that follows the options until the main screen takes its place: it names the
// chosen scenario, variant and options.
class GameSetupSummary : public SubGame {
 public:
  // The font must outlive the screen.
  GameSetupSummary(std::string_view scenario, std::string_view variant, const sim::Options& options,
                   const data::Font& font);

  Result<void> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;

 private:
  std::vector<Label> labels_;
};

}  // namespace halvorn::ui
