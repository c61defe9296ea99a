/*
 * Shows the chosen setup as fixed lines of text. The constructor formats everything once, so Draw
 * only paints finished labels and later changes to the options do not appear.
 */
#include "ui/game_setup_summary.h"

#include <fmt/format.h>

#include "data/palette.h"

namespace halvorn::ui {

GameSetupSummary::GameSetupSummary(std::string_view scenario, std::string_view variant,
                                   const sim::Options& options, const data::Font& font) {
  const std::string lines[] = {
      fmt::format("SCENARIO: {}", scenario),
      fmt::format("VARIANT: {}", variant),
      fmt::format("SIDE 0: {}", options.AlliedCommander.String()),
      fmt::format("SIDE 1: {}", options.GermanCommander.String()),
      fmt::format("INTELLIGENCE: {}", options.Intelligence.String()),
      fmt::format("UNITS: {}", options.UnitDisplay.String()),
      fmt::format("BALANCE: {}", options.GameBalance),
      fmt::format("SPEED: {}", options.Speed.String()),
  };
  // The eight lines are 8 pixels apart, at y = 32, 40 and so on to 88.
  double y = 32;
  for (const std::string& line : lines) {
    labels_.push_back(Label::DarkOnLight(line, 16, y, 300, 8, font));
    y += 8;
  }
}

Result<void> GameSetupSummary::Update(const platform::Input&) {
  // Nothing here reacts to input or asks for another screen.
  return {};
}

void GameSetupSummary::Draw(platform::Image& screen) {
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  for (Label& label : labels_) label.Draw(screen);
}

}  // namespace halvorn::ui
