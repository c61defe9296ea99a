/*
 * Set counts reported changes, and Tick shows one of them per tick, flipping between held and
 * released.
 */
#include "platform/hold_state.h"

namespace halvorn::platform {

void HoldState::Set(bool down) {
  if (down != ReportedDown()) ++pending_;
}

void HoldState::Tick() {
  justReleased_ = false;
  if (pending_ > 0) {
    // With a press and a release pending, the first tick gives duration 1 and the second gives
    // duration 0 with justReleased_ set.
    --pending_;
    justReleased_ = duration_ > 0;
    duration_ = duration_ > 0 ? 0 : 1;
  } else if (duration_ > 0) {
    ++duration_;
  }
}

}  // namespace halvorn::platform
