/*
 * Searches the game's random entries for this scenario and choice; the first match draws a number
 * by its count, shifted up by one.
 */
#include "ui/intro/variant_pick.h"

#include "data/game_rules.h"

namespace halvorn::ui {

int PickVariant(data::Game game, int scenario, int variant, Random& rand) {
  for (const data::RandomVariantEntry& entry : data::GameRulesOf(game).randomVariantEntries) {
    if (entry.scenario == scenario && entry.entry == variant) {
      return 1 + static_cast<int>(rand.Uniform(entry.count));
    }
  }
  return variant;
}

}  // namespace halvorn::ui
