#pragma once

#include "base/random.h"
#include "data/game.h"

namespace halvorn::ui {

// The variant a choice stands for: a variant drawn at random for an entry the game's rules
// list in randomVariantEntries, the choice itself for every other.
int PickVariant(data::Game game, int scenario, int variant, Random& rand);

}  // namespace halvorn::ui
