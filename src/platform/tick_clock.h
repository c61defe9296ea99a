#pragma once

#include <chrono>
#include <cstdint>

namespace halvorn::platform {

// The fixed-rate schedule of updates: tick k falls at start + k / 60 seconds, tick 0 at the
// start, with no drift however the ticks are taken. A loop that falls far behind (a debugger
// stop, a suspended machine) catches up a few ticks and drops the rest instead of running a
// burst of updates.
class TickClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TickClock(Clock::time_point start) : start_(start) {}

  // The number of ticks due by `now` and not yet taken; they count as taken.
  int Take(Clock::time_point now);
  // When the next tick not yet taken falls.
  Clock::time_point NextTick() const;

  static constexpr int kMaxCatchUp = 5;

 private:
  Clock::time_point start_;
  int64_t next_ = 0;
};

}  // namespace halvorn::platform
