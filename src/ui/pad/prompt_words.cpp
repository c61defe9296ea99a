/*
 * Picks a prompt's wording for the keyboard or the pad from a table of fixed texts.
 */
#include "ui/pad/prompt_words.h"

#include <array>

namespace halvorn::ui {

namespace {

struct Words {
  std::string_view keys;
  std::string_view pad;
};

// In the order of Prompt.
constexpr std::array<Words, 6> kWords = {{
    {"Then press ENTER.", "Then press START."},
    {"PRESS ENTER", "PRESS START"},
    {"(PRESS ESCAPE TO CANCEL)", "(PRESS B TO CANCEL)"},
    {"PRESS \"T\" TO CONTINUE", "PRESS \"A\" TO CONTINUE"},
    {"GAME OVER, PRESS '?' FOR RESULTS.", "GAME OVER, PRESS 'Y' FOR RESULTS."},
    {"REPLACE IT? (Y/N)", "REPLACE IT? (A/B)"},
}};

}  // namespace

std::string_view PromptText(Prompt prompt, bool pad) {
  // The enum's value is the index, unchecked, so a new prompt needs its row at the same position.
  const Words& words = kWords[static_cast<size_t>(prompt)];
  return pad ? words.pad : words.keys;
}

}  // namespace halvorn::ui
