/*
 * Lays out the end-of-game summary once, in the constructor, and then waits for Enter, a mouse
 * click or a touch to call the restart callback. Only the first label changes later, when the pad
 * comes into or goes out of use.
 */
#include "ui/main_screen/final_result.h"

#include "data/palette.h"
#include "sim/score.h"
#include "ui/pad/pad_keys.h"
#include "ui/pad/prompt_words.h"

namespace halvorn::ui {

namespace {

// The entry of a score table, or nothing outside it.
std::string_view entry(std::span<const std::string_view> table, int64_t index) {
  // The negative test must come before the cast, which would turn -1 into a huge index. In a table
  // of 3 entries, index 3 gives an empty text.
  return index >= 0 && index < std::ssize(table) ? table[static_cast<size_t>(index)] : "";
}

}  // namespace

FinalResult::FinalResult(int64_t result, int64_t difficulty, int64_t rank, std::string_view side,
                         const data::Font& font, std::function<void()> onRestartGame)
    : onRestartGame_(std::move(onRestartGame)) {
  // Has to be added first, because Update rewrites the prompt through text_.front().
  text_.push_back(Label::DarkOnLight(PromptText(Prompt::NewGame, false), 184, 40, 200, 8, font));
  text_.push_back(Label::DarkOnLight("FOR NEW GAME", 216, 64, 200, 8, font));
  // Without a side the line is left out and its place stays blank, since the other lines have
  // fixed positions. Each caption is padded to 14 characters so that the values line up.
  if (!side.empty()) {
    text_.push_back(
        Label::DarkOnLight("PLAYER:       " + std::string(side), 56, 101, 300, 8, font));
  }
  text_.push_back(Label::DarkOnLight(
      "FINAL RESULT: " + std::string(entry(sim::resultStrings, result)), 56, 112, 300, 8, font));
  text_.push_back(
      Label::DarkOnLight("PLAY BALANCE: " + std::string(entry(sim::difficultyStrings, difficulty)),
                         56, 123, 300, 8, font));
  text_.push_back(Label::DarkOnLight("YOUR RANK:    " + std::string(sim::RankString(rank)), 56, 134,
                                     300, 8, font));
}

Result<platform::Flow> FinalResult::Update(const platform::Input& input) {
  if (input.PadInUse() != padWords_) {
    padWords_ = input.PadInUse();
    text_.front().Clear();
    text_.front().SetText(PromptText(Prompt::NewGame, padWords_), 0);
  }
  if (PadKeys(input, PadScreen::FinalResult).IsKeyJustPressed(platform::Key::Enter) ||
      input.IsMouseButtonJustReleased() || !input.JustPressedTouchIDs().empty()) {
    onRestartGame_();
  }
  return {};
}

void FinalResult::Draw(platform::Image& screen) {
  screen.Fill(data::PaletteColor(data::kColorLightGrey));
  for (Label& label : text_) label.Draw(screen);
}

}  // namespace halvorn::ui
