#include "ai/ai.h"
#include "base/fatal.h"

// Placeholder until this step of the computer opponent is built.

namespace halvorn::ai {

void AI::resetMaps() {
  Fatal("influence_maps.cpp is not built yet");
}

void AI::reinitSmallMapsAndSuch(int64_t) {
  Fatal("influence_maps.cpp is not built yet");
}

int64_t AI::cellWeight(UnitCoords, int) const {
  Fatal("influence_maps.cpp is not built yet");
}

int64_t AI::NeighbourScore(const data::Hexes::Table&, UnitCoords, int64_t) const {
  Fatal("influence_maps.cpp is not built yet");
}

}  // namespace halvorn::ai
