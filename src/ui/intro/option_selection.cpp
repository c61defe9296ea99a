/*
 * Edits one set of options in place, starting from the defaults, and hands it to the callback on
 * confirmation. A row number from 0 to 5 ties everything together: the names, valueText, change,
 * the buttons and the cursor must all agree on the order of the rows. Update applies clicks first,
 * then arrow keys, then confirmation, so a change made in the same tick is part of what is handed
 * over.
 */
#include "ui/intro/option_selection.h"

#include <algorithm>

#include "data/game_rules.h"
#include "data/palette.h"
#include "ui/pad/pad_keys.h"
#include "ui/pad/prompt_words.h"
#include "ui/widgets/cursor_block.h"

namespace halvorn::ui {

namespace {

using platform::Key;

constexpr int kLabelWidth = 300;
constexpr int kOptionRowHeight = 8;
// Row r is drawn at 48 + 8 * r, so the six rows start at 48 to 88.
constexpr int kFirstRowY = 48;
constexpr double kOptionX = 40;
// The last line, "Then press ENTER.", and the row below it: a click or a tap there confirms.
constexpr platform::Point kPromptMin{40, 136}, kPromptMax{176, 152};

Label ScreenLabel(std::string_view text, double x, double y, const data::Font& font) {
  return Label::DarkOnLight(text, x, y, kLabelWidth, kOptionRowHeight, font);
}

// The low edges belong to the area and the high edges do not: x runs from 40 up to but not
// including 176, y from 136 up to but not including 152.
bool OnPrompt(platform::Point p) {
  return kPromptMin.x <= p.x && p.x < kPromptMax.x && kPromptMin.y <= p.y && p.y < kPromptMax.y;
}

}  // namespace

OptionSelection::OptionSelection(data::Game game, const data::Font& font,
                                 OnOptionsSelected onOptionsSelected)
    : font_(font),
      balanceLabels_(data::GameRulesOf(game).balanceLabels),
      onOptionsSelected_(std::move(onOptionsSelected)),
      options_(sim::DefaultOptions()) {
  const auto& sides = data::GameRulesOf(game).commandSideNames;
  const std::array<std::string, kRows> rowNames = {std::string(sides[0]) + " Command:",
                                                   std::string(sides[1]) + " Command:",
                                                   "Intelligence:",
                                                   "Unit Display:",
                                                   "Play Balance:",
                                                   "Speed:"};
  labels_.push_back(ScreenLabel("OPTION SELECTION", 24, 32, font));
  for (int row = 0; row < kRows; ++row) {
    labels_.push_back(ScreenLabel(rowNames[static_cast<size_t>(row)], kOptionX,
                                  kFirstRowY + kOptionRowHeight * row, font));
  }
  labels_.push_back(ScreenLabel("Select Options ...", kOptionX, 128, font));
  // The prompt has to stay the last label, because Update finds it with labels_.back() when its
  // wording changes.
  labels_.push_back(ScreenLabel(PromptText(Prompt::StartGame, false), kOptionX, 136, font));

  // The values line up in one column, one blank character after the longest row name, at 8 pixels
  // a character. If the longest name has 13 characters, as "Intelligence:" does, the column starts
  // at 40 + 8 * 14 = 152.
  const size_t longest = std::ranges::max(rowNames, {}, &std::string::size).size();
  const double buttonX = kOptionX + 8 * static_cast<double>(longest + 1);
  buttons_.reserve(kRows);
  for (int row = 0; row < kRows; ++row) {
    // valueText reads options_, which the initializer list has already filled, so the buttons open
    // with the default values.
    buttons_.emplace_back(valueText(row), buttonX, kFirstRowY + kOptionRowHeight * row, kLabelWidth,
                          kOptionRowHeight, font);
  }
}

std::string OptionSelection::valueText(int row) const {
  switch (row) {
    case 0:
      return options_.AlliedCommander.String();
    case 1:
      return options_.GermanCommander.String();
    case 2:
      return options_.Intelligence.String();
    case 3:
      return options_.UnitDisplay.String();
    case 4:
      // The balance is used directly as an index into five labels, so it must stay within 0 to 4;
      // the modulo in change keeps it there.
      return std::string(balanceLabels_[static_cast<size_t>(options_.GameBalance)]);
    default:
      return options_.Speed.String();
  }
}

// Only play balance and speed look at the direction. The first four rows do the same for both
// arrows.
void OptionSelection::change(int row, bool forwards) {
  switch (row) {
    case 0:
      options_.AlliedCommander = options_.AlliedCommander.Other();
      break;
    case 1:
      options_.GermanCommander = options_.GermanCommander.Other();
      break;
    case 2:
      options_.Intelligence = options_.Intelligence.Other();
      break;
    case 3:
      // Swaps 0 and 1.
      options_.UnitDisplay.value = 1 - options_.UnitDisplay.value;
      break;
    case 4:
      // Adding 4 modulo 5 is a step back by one without going negative: 0 goes back to 4, and 3
      // goes back to 2. Forwards, 4 wraps to 0.
      options_.GameBalance = (options_.GameBalance + (forwards ? 1 : 4)) % 5;
      break;
    default:
      // Speed runs from 1 to 3, not from 0, so the modulo comes before the final + 1. Forwards
      // gives 1, 2, 3, 1; backwards, 1 becomes (1 + 1) % 3 + 1 = 3, and 3 becomes 4 % 3 + 1 = 2.
      options_.Speed.value = (options_.Speed.value + (forwards ? 0 : 1)) % 3 + 1;
      break;
  }
  // The button holds its own text, so it has to be set again after each change to show the new
  // value.
  buttons_[static_cast<size_t>(row)].SetText(valueText(row));
}

void OptionSelection::confirm() {
  // One game per screen, however many confirmations arrive in a tick.
  if (confirmed_) return;
  // Set before the callback runs, so that a confirmation arriving during the call is ignored too.
  confirmed_ = true;
  onOptionsSelected_(options_);
}

Result<platform::Flow> OptionSelection::Update(const platform::Input& input) {
  const PadKeys keys(input, PadScreen::Options);
  // The prompt is rewritten only in the tick in which the pad comes into or goes out of use. The
  // old text is cleared before the new one is set.
  if (input.PadInUse() != padWords_) {
    padWords_ = input.PadInUse();
    Label& prompt = labels_.back();
    prompt.Clear();
    prompt.SetText(PromptText(Prompt::StartGame, padWords_), 0);
  }
  // Clicks come before the keys and move the cursor, so an arrow key in the same tick acts on the
  // row just clicked.
  for (int row = 0; row < kRows; ++row) {
    if (buttons_[static_cast<size_t>(row)].Update(input)) {
      change(row, true);
      cursorRow_ = row;
    }
  }
  // The cursor stops at the first and last rows instead of wrapping, which keeps it a valid index
  // into buttons_.
  if (keys.IsKeyJustPressed(Key::ArrowDown) && cursorRow_ < kRows - 1) ++cursorRow_;
  if (keys.IsKeyJustPressed(Key::ArrowUp) && cursorRow_ > 0) --cursorRow_;
  if (keys.IsKeyJustPressed(Key::ArrowLeft)) change(cursorRow_, false);
  if (keys.IsKeyJustPressed(Key::ArrowRight)) change(cursorRow_, true);
  if (keys.IsKeyJustPressed(Key::Enter)) confirm();
  if (input.IsMouseButtonJustReleased() && OnPrompt(input.Cursor())) confirm();
  for (int id : input.JustPressedTouchIDs()) {
    if (OnPrompt(input.TouchPosition(id))) confirm();
  }
  return {};
}

void OptionSelection::Draw(platform::Image& screen) {
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  for (Label& label : labels_) label.Draw(screen);
  for (Button& button : buttons_) button.Draw(screen);
  // The cursor image is built on the first draw and reused from then on.
  if (!cursorImage_) cursorImage_.emplace(CursorBlock(font_));
  screen.DrawImage(*cursorImage_,
                   {.translateX = 32,
                    .translateY = static_cast<double>(kFirstRowY + kOptionRowHeight * cursorRow_)});
}

}  // namespace halvorn::ui
