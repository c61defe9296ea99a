/*
 * Builds one numbered button per name and reports the position of the chosen one through a single
 * callback. Update first offers the tick to the highlight, driven by the pad, the arrow keys and
 * Enter; only if that did nothing do the buttons and digit keys get their turn. Positions count
 * from 0 everywhere in the code, while the numbers on screen and the digit keys count from 1.
 */
#include "ui/intro/selection_screen.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/palette.h"
#include "ui/pad/pad_keys.h"
#include "ui/widgets/cursor_block.h"

namespace halvorn::ui {

namespace {

constexpr double kLeft = 16;
constexpr int kWidth = 300;
constexpr int kListRowHeight = 8;
constexpr int kDigitKeys = 9;
constexpr int kFirstEntryY = 48;

// Works for any entry type with a Name and keeps the order, so a chosen position is also an index
// into the original entries.
template <typename Entry>
std::vector<std::string> NamesOf(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  for (const Entry& entry : entries) names.push_back(entry.Name);
  return names;
}

// The digit key of entry k (from 0), on the main keys or the keypad, was let go in this tick.
bool DigitReleased(const platform::Input& input, int k) {
  // Counts on the digit key codes following one another: entry 0 gives Digit0 + 1, the 1 key, and
  // entry 8 gives the 9 key.
  const auto offset = [k](platform::Key first) {
    return static_cast<platform::Key>(static_cast<int>(first) + k + 1);
  };
  // Entries from the tenth on have no digit key; testing k first keeps the offset from running
  // past the digits.
  return k < kDigitKeys && (input.IsKeyJustReleased(offset(platform::Key::Digit0)) ||
                            input.IsKeyJustReleased(offset(platform::Key::Numpad0)));
}

}  // namespace

SelectionScreen::SelectionScreen(std::string_view title, const std::vector<std::string>& names,
                                 const data::Font& font, OnSelected onSelected)
    : font_(font), onSelected_(std::move(onSelected)) {
  const int n = static_cast<int>(names.size());
  labels_.push_back(Label::DarkOnLight(title, kLeft, 32, kWidth, kListRowHeight, font));
  // The prompt moves down with the number of entries. With 3 entries and a font 8 pixels high, the
  // list covers y 48 to 71 and the prompt stands at 80, one blank row below.
  labels_.push_back(Label::DarkOnLight(fmt::format("TYPE (1-{})", n), kLeft, 8 * n + 56, kWidth,
                                       kListRowHeight, font));
  const int h = font.Size().height;
  buttons_.reserve(names.size());
  for (int k = 0; k < n; ++k) {
    buttons_.emplace_back(fmt::format("{}. {}", k + 1, names[static_cast<size_t>(k)]), kLeft,
                          kFirstEntryY + k * h, kWidth, kListRowHeight, font);
  }
}

Result<platform::Flow> SelectionScreen::Update(const platform::Input& input) {
  const PadKeys pad(input, PadScreen::Lists);
  using platform::Key;
  const bool previous =
      pad.IsActionJustPressed(PadAction::Previous) || input.IsKeyJustPressed(Key::ArrowUp);
  const bool next =
      pad.IsActionJustPressed(PadAction::Next) || input.IsKeyJustPressed(Key::ArrowDown);
  // Enter counts only once the highlight is visible. The pad's choose action counts before that as
  // well, but then it merely brings up the highlight.
  const bool choose = pad.IsActionJustPressed(PadAction::Choose) ||
                      (highlighted_ && input.IsKeyJustPressed(Key::Enter));
  // A tick used by the highlight ends here, so a click or digit in the same tick cannot make a
  // second choice.
  if (moveHighlight(previous, next, choose)) return {};
  for (int k = 0; k < static_cast<int>(buttons_.size()); ++k) {
    if (buttons_[static_cast<size_t>(k)].Update(input) || DigitReleased(input, k)) {
      onSelected_(k);
      // At most one entry is chosen in a tick, the lowest one when several are triggered together.
      break;
    }
  }
  return {};
}

// Choosing wins over moving, and down wins over up when both arrive together. The result is true
// even when the highlight is already at an end and stays there.
bool SelectionScreen::moveHighlight(bool previous, bool next, bool choose) {
  const int last = static_cast<int>(buttons_.size()) - 1;
  if (!previous && !next && !choose) return false;
  if (!highlighted_) {
    // The first press shows the highlight, on the first entry.
    highlighted_ = 0;
  } else if (choose) {
    onSelected_(*highlighted_);
  } else {
    // The highlight stops at both ends: with 3 entries, down from position 2 stays at 2.
    highlighted_ = std::clamp(*highlighted_ + (next ? 1 : -1), 0, last);
  }
  return true;
}

void SelectionScreen::Draw(platform::Image& screen) {
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  for (Label& label : labels_) label.Draw(screen);
  for (Button& button : buttons_) button.Draw(screen);
  if (highlighted_) {
    if (!cursorImage_) cursorImage_.emplace(CursorBlock(font_));
    // This must follow the same spacing as the buttons in the constructor, or the cursor drifts
    // away from its entry.
    const int y = kFirstEntryY + *highlighted_ * font_.Size().height;
    // Subtracting the image's width makes the cursor end exactly where the entry's text area
    // begins.
    screen.DrawImage(*cursorImage_,
                     {.translateX = kLeft - cursorImage_->Width(), .translateY = y * 1.0});
  }
}

std::unique_ptr<SubGame> NewScenarioSelection(const std::vector<data::Scenario>& scenarios,
                                              const data::Font& font,
                                              SelectionScreen::OnSelected onScenarioSelected) {
  return std::make_unique<SelectionScreen>("SCENARIO SELECTION", NamesOf(scenarios), font,
                                           std::move(onScenarioSelected));
}

std::unique_ptr<SubGame> NewVariantSelection(const std::vector<data::Variant>& variants,
                                             const data::Font& font,
                                             SelectionScreen::OnSelected onVariantSelected) {
  return std::make_unique<SelectionScreen>("VARIANT SELECTION", NamesOf(variants), font,
                                           std::move(onVariantSelected));
}

}  // namespace halvorn::ui
