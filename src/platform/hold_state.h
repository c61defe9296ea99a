#pragma once

namespace halvorn::platform {

// The state of one key, button or touch as the game sees it, tick by tick. Presses and releases
// arrive at any time; each tick reports at most one of them, in order, so a press and release
// between two ticks still shows as held for one tick and released in the next: no press is lost.
class HoldState {
 public:
  // The device reports the key down or up; a report that repeats the current state is ignored.
  void Set(bool down);
  // Advances one tick.
  void Tick();

  // Ticks held so far, counting this one; 0 when not held.
  int Duration() const { return duration_; }
  // Released in this tick.
  bool JustReleased() const { return justReleased_; }
  // Down as last reported, ahead of the ticks that have yet to show it.
  bool ReportedDown() const { return (duration_ > 0) != (pending_ % 2 == 1); }
  // Not held, and nothing reported that a later tick would show.
  bool Idle() const { return duration_ == 0 && pending_ == 0; }

 private:
  int duration_ = 0;
  // Changes reported but not yet shown, alternating from the shown state.
  int pending_ = 0;
  bool justReleased_ = false;
};

}  // namespace halvorn::platform
