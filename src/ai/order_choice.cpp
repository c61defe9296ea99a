#include "ai/ai.h"
#include "base/fatal.h"

// Placeholder until this step of the computer opponent is built.

namespace halvorn::ai {

std::pair<OrderType, bool> AI::bestOrder(Unit&, int64_t&) {
  Fatal("order_choice.cpp is not built yet");
}

}  // namespace halvorn::ai
