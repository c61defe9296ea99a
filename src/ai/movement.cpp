#include "ai/ai.h"
#include "base/fatal.h"

// Placeholder until this step of the computer opponent is built.

namespace halvorn::ai {

Movement AI::performUnitMovement(Unit&, MessageSlot&, int64_t&, int64_t, sim::MessageSync&) {
  Fatal("movement.cpp is not built yet");
}

Step AI::findBestMoveFromTowards(UnitCoords, UnitCoords, int64_t, int) {
  Fatal("movement.cpp is not built yet");
}

std::optional<data::City> AI::captureCity(const Unit&) {
  Fatal("movement.cpp is not built yet");
}

}  // namespace halvorn::ai
