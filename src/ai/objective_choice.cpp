#include "ai/ai.h"
#include "base/fatal.h"

// Placeholder until this step of the computer opponent is built.

namespace halvorn::ai {

int64_t AI::updateUnitObjectiveAux(Unit&, int64_t) {
  Fatal("objective_choice.cpp is not built yet");
}

Objective AI::bestAttackObjective(int64_t, int64_t, Unit&) {
  Fatal("objective_choice.cpp is not built yet");
}

Objective AI::bestDefenceObjective(Unit&) {
  Fatal("objective_choice.cpp is not built yet");
}

}  // namespace halvorn::ai
