/*
 * Drives the app tick by tick on the caller's thread, with Step built from Update and Draw, and
 * Run built from Step.
 */
#include "platform/headless_loop.h"

#include "platform/frame.h"

namespace halvorn::platform {

HeadlessLoop::HeadlessLoop(App& app, Size window) : app_(app), window_(window) {}

Result<Flow> HeadlessLoop::Step(std::span<const InputEvent> events) {
  // An error returns here before the draw, leaving the previous frame on the screen; a quit is
  // still drawn.
  const Flow flow = TRY(Update(events));
  Draw();
  return flow;
}

Result<Flow> HeadlessLoop::Update(std::span<const InputEvent> events) {
  // Events must be applied before the input's tick, or they would show one tick late.
  for (const InputEvent& event : events) input_.Apply(event);
  input_.Tick();
  ++ticks_;
  return app_.Update(input_);
}

void HeadlessLoop::Draw() {
  DrawFrame(app_, window_, screen_);
}

Result<Flow> HeadlessLoop::Run(const InputScript& script, int ticks) {
  for (int i = 0; i < ticks; ++i) {
    // The script is looked up by the loop's own tick count, not by i, so a second Run carries on
    // where the first stopped.
    auto events = script.find(ticks_);
    auto stepped = events == script.end() ? Step() : Step(events->second);
    if (!stepped || *stepped == Flow::Quit) return stepped;
  }
  return Flow::Continue;
}

}  // namespace halvorn::platform
