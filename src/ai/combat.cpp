#include "ai/ai.h"
#include "base/fatal.h"

// Placeholder until this step of the computer opponent is built.

namespace halvorn::ai {

bool AI::performAttack(Unit&, UnitCoords, int64_t, MessageSlot&, sim::MessageSync&) {
  Fatal("combat.cpp is not built yet");
}

}  // namespace halvorn::ai
