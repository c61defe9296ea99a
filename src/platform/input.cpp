#include "platform/input.h"

#include <iterator>

#include "base/overloaded.h"

namespace halvorn::platform {

void Input::Apply(const InputEvent& event) {
  std::visit(Overloaded{
                 [&](const KeyEvent& e) { keys_[index(e.key)].Set(e.down); },
                 [&](const MouseButtonEvent& e) { mouseButton_.Set(e.down); },
                 [&](const CursorEvent& e) { cursor_ = e.position; },
                 [&](const TouchEvent& e) {
                   if (!e.down && !touches_.contains(e.id)) return;
                   Touch& touch = touches_[e.id];
                   touch.state.Set(e.down);
                   if (e.down) touch.position = e.position;
                 },
             },
             event);
}

void Input::Tick() {
  for (HoldState& key : keys_) key.Tick();
  mouseButton_.Tick();
  touchIDs_.clear();
  justPressedTouchIDs_.clear();
  for (auto it = touches_.begin(); it != touches_.end();) {
    HoldState& state = it->second.state;
    state.Tick();
    if (state.Duration() > 0) touchIDs_.push_back(it->first);
    if (state.Duration() == 1) justPressedTouchIDs_.push_back(it->first);
    it = state.Idle() ? touches_.erase(it) : std::next(it);
  }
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
