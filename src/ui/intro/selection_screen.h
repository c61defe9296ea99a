#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/scenario.h"
#include "data/variants.h"
#include "ui/sub_game.h"
#include "ui/widgets/button.h"
#include "ui/widgets/label.h"

namespace halvorn::ui {

// A titled, numbered list of entries, one button each, chosen with a click, a tap or the digit
// key of the first nine (main keys or keypad), or with a highlight: the first press of an
// arrow key or of the pad shows it on the first entry, up and down move it, Enter or the pad's
// A chooses. The chosen entry's position (from 0) goes to the callback.
class SelectionScreen : public SubGame {
 public:
  using OnSelected = std::function<void(int)>;

  // The font must outlive the screen.
  SelectionScreen(std::string_view title, const std::vector<std::string>& names,
                  const data::Font& font, OnSelected onSelected);

  Result<platform::Flow> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;
  bool StoodStill() const override { return true; }

 private:
  // Moves the highlight or chooses its entry; true when it acted in this tick.
  bool moveHighlight(bool previous, bool next, bool choose);

  const data::Font& font_;
  std::vector<Label> labels_;
  std::vector<Button> buttons_;
  OnSelected onSelected_;
  // The entry highlighted, once an arrow key or the pad has been used here.
  std::optional<int> highlighted_;
  std::optional<platform::Image> cursorImage_;
};

// "SCENARIO SELECTION" over the scenarios' names.
std::unique_ptr<SubGame> NewScenarioSelection(const std::vector<data::Scenario>& scenarios,
                                              const data::Font& font,
                                              SelectionScreen::OnSelected onScenarioSelected);

// "VARIANT SELECTION" over the variants' names.
std::unique_ptr<SubGame> NewVariantSelection(const std::vector<data::Variant>& variants,
                                             const data::Font& font,
                                             SelectionScreen::OnSelected onVariantSelected);

}  // namespace halvorn::ui
