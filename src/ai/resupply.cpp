#include "ai/ai.h"
#include "base/fatal.h"

// Placeholder until this step of the computer opponent is built.

namespace halvorn::ai {

Unit AI::ResupplyUnit(Unit, std::array<int64_t, 2>&, sim::MessageSync&, bool&) {
  Fatal("resupply.cpp is not built yet");
}

}  // namespace halvorn::ai
