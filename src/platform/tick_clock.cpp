/*
 * Counts the ticks due on a fixed schedule from the start time and the index of the next tick, so
 * rounding never accumulates.
 */
#include "platform/tick_clock.h"

#include "platform/app.h"

namespace halvorn::platform {

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

int TickClock::Take(Clock::time_point now) {
  if (now < start_) return 0;
  const int64_t elapsed = std::chrono::nanoseconds(now - start_).count();
  // Ticks 0 .. reached - 1 have fallen by now.
  const int64_t reached = elapsed / kNanosPerSecond * kTicksPerSecond +
                          elapsed % kNanosPerSecond * kTicksPerSecond / kNanosPerSecond + 1;
  // At 50 ms with nothing taken, reached is 3 + 1 = 4, so ticks 0 to 3 are due.
  int64_t due = reached - next_;
  if (due > kMaxCatchUp) {
    // Skips the excess for good: if reached is 61 and next_ 0, next_ moves to 56, and taking five
    // brings it to 61.
    next_ = reached - kMaxCatchUp;
    due = kMaxCatchUp;
  }
  if (due <= 0) return 0;
  next_ += due;
  return static_cast<int>(due);
}

TickClock::Clock::time_point TickClock::NextTick() const {
  // Rounded up, so that the tick has fallen by then.
  const int64_t nanos =
      next_ / kTicksPerSecond * kNanosPerSecond +
      (next_ % kTicksPerSecond * kNanosPerSecond + kTicksPerSecond - 1) / kTicksPerSecond;
  return start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanos));
}

}  // namespace halvorn::platform
