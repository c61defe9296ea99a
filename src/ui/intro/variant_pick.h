#pragma once

#include "base/random.h"
#include "data/game.h"

namespace halvorn::ui {

// The variant a choice stands for. In game 2 two entries are a random pick among others: the
// fifth variant of the third scenario is one of variants 1 to 3, the eighth of the fourth one
// of 1 to 6 (all counted from 0). Every other choice stands for itself.
int PickVariant(data::Game game, int scenario, int variant, Random& rand);

}  // namespace halvorn::ui
