/*
 * Collects device events as they arrive and turns them into a state that changes tick by tick.
 * Apply records a change at once in the matching hold state and queues the event; Tick then takes
 * over the queue and advances every hold state by one step. Durations therefore move only in Tick,
 * while the cursor and touch positions follow Apply directly. Events must be applied in the order
 * they happened, as modifiers and the choice between pad and other devices depend on it.
 */
#include "platform/input.h"

#include <algorithm>
#include <iterator>

#include "base/overloaded.h"

namespace halvorn::platform {

void Input::Apply(const InputEvent& event) {
  pendingEvents_.push_back(event);
  std::visit(Overloaded{
                 [&](const KeyEvent& e) { applyKey(e); },
                 [&](const MouseButtonEvent& e) { mouseButton_.Set(e.down); },
                 [&](const PadEvent& e) { pad_[index(e.control)].Set(e.down); },
                 [&](const CursorEvent& e) { cursor_ = e.position; },
                 [&](const WheelEvent&) {},
                 [&](const TouchEvent& e) {
                   // A release for an unknown id is dropped here, as the lookup below would create
                   // a touch for it.
                   if (!e.down && !touches_.contains(e.id)) return;
                   Touch& touch = touches_[e.id];
                   touch.state.Set(e.down);
                   if (e.down) touch.position = e.position;
                 },
             },
             event);
}

void Input::applyKey(const KeyEvent& event) {
  HoldState& state = keys_[index(event.key)];
  // Drops repeated reports of a held key. A repeat would otherwise queue modifiers with no press
  // to claim them, and later presses would get the wrong ones.
  if (event.down == state.ReportedDown()) return;
  // Taken at the moment of the press, because the modifiers may have changed by the tick that
  // shows it. This precedes Set, so a Shift press does not count itself.
  if (event.down) pendingPressModifiers_[index(event.key)].push_back(reportedModifiers());
  state.Set(event.down);
}

uint8_t Input::reportedModifiers() const {
  const auto down = [&](Key left, Key right) {
    // Uses the reported state, which may be ahead of what the ticks have shown so far.
    return keys_[index(left)].ReportedDown() || keys_[index(right)].ReportedDown();
  };
  uint8_t modifiers = 0;
  if (down(Key::ShiftLeft, Key::ShiftRight)) modifiers |= static_cast<uint8_t>(Modifier::Shift);
  if (down(Key::ControlLeft, Key::ControlRight)) {
    modifiers |= static_cast<uint8_t>(Modifier::Control);
  }
  return modifiers;
}

void Input::Tick() {
  // Swapping reuses both vectors' storage; the old tick's events are then cleared from the pending
  // side.
  tickEvents_.swap(pendingEvents_);
  pendingEvents_.clear();
  wheel_ = {};
  for (const InputEvent& event : tickEvents_) {
    // The last press decides padInUse_: a pad press followed by a key press in one tick leaves it
    // false. Releases and cursor moves leave it alone, while any wheel event clears it.
    std::visit(Overloaded{
                   [&](const KeyEvent& e) { padInUse_ = padInUse_ && !e.down; },
                   [&](const MouseButtonEvent& e) { padInUse_ = padInUse_ && !e.down; },
                   [&](const CursorEvent&) {},
                   [&](const TouchEvent& e) { padInUse_ = padInUse_ && !e.down; },
                   [&](const PadEvent& e) { padInUse_ = padInUse_ || e.down; },
                   [&](const WheelEvent& e) {
                     wheel_.x += e.dx;
                     wheel_.y += e.dy;
                     padInUse_ = false;
                   },
               },
               event);
  }
  for (size_t i = 0; i < keys_.size(); ++i) {
    keys_[i].Tick();
    // Duration 1 marks the tick that shows a press. Each accepted press queued one entry, so
    // front() exists and belongs to this press.
    if (keys_[i].Duration() != 1) continue;
    pressModifiers_[i] = pendingPressModifiers_[i].front();
    pendingPressModifiers_[i].pop_front();
  }
  for (HoldState& control : pad_) control.Tick();
  mouseButton_.Tick();
  touchIDs_.clear();
  justPressedTouchIDs_.clear();
  for (auto it = touches_.begin(); it != touches_.end();) {
    HoldState& state = it->second.state;
    state.Tick();
    if (state.Duration() > 0) touchIDs_.push_back(it->first);
    if (state.Duration() == 1) justPressedTouchIDs_.push_back(it->first);
    // A touch goes in the tick that shows its release, after which its position reads as a default
    // Point. One pressed again before then still has changes pending and stays, even at duration
    // 0.
    it = state.Idle() ? touches_.erase(it) : std::next(it);
  }
}

bool Input::Quiet() const {
  // A control is already idle in the tick that shows its release, but an app may react to that
  // release, so it does not count as still.
  const auto still = [](const HoldState& state) { return state.Idle() && !state.JustReleased(); };
  return tickEvents_.empty() && touches_.empty() && still(mouseButton_) &&
         std::ranges::all_of(keys_, still) && std::ranges::all_of(pad_, still);
}

bool Input::IsModifierDown(Modifier modifier) const {
  // Reads the state shown in this tick, not the reported one; any value other than Shift is
  // answered as Control.
  return modifier == Modifier::Shift
             ? KeyDuration(Key::ShiftLeft) > 0 || KeyDuration(Key::ShiftRight) > 0
             : KeyDuration(Key::ControlLeft) > 0 || KeyDuration(Key::ControlRight) > 0;
}

int Input::TouchDuration(int id) const {
  auto it = touches_.find(id);
  return it == touches_.end() ? 0 : it->second.state.Duration();
}

Point Input::TouchPosition(int id) const {
  auto it = touches_.find(id);
  return it == touches_.end() ? Point{} : it->second.position;
}

}  // namespace halvorn::platform
