#pragma once

#include <cstdint>

namespace halvorn::ai {

// The budget points one step of a unit or a supply truck costs: total / divisor. A divisor
// below 1 counts as 1, so nothing divides by zero, and so does a cost below 1, so that every
// step uses up some of the budget and a march or a supply run always comes to an end.
inline int64_t StepCost(int64_t total, int64_t divisor) {
  const int64_t cost = total / (divisor < 1 ? 1 : divisor);
  return cost < 1 ? 1 : cost;
}

}  // namespace halvorn::ai
