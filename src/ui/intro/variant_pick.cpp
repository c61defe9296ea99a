#include "ui/intro/variant_pick.h"

namespace halvorn::ui {

int PickVariant(data::Game game, int scenario, int variant, Random& rand) {
  if (game != 2) return variant;
  if (scenario == 2 && variant == 4) return 1 + static_cast<int>(rand.Uniform(3));
  if (scenario == 3 && variant == 7) return 1 + static_cast<int>(rand.Uniform(6));
  return variant;
}

}  // namespace halvorn::ui
