#pragma once

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "sim/message_sync.h"

namespace halvorn::testing {

// Runs `simulation` on a task of its own, started as the simulation is (it waits for the
// interface's first answer), and plays the interface on this thread: takes every message and
// answers it with `answer` (true unless given). A false answer is given with Stop and then
// ends the interface, as quitting does: the rendezvous is closed, so any later exchange of the
// simulation returns stop at once. Returns every message taken, in order.
inline std::vector<sim::Message> RunAsInterface(
    sim::MessageSync& sync, const std::function<void()>& simulation,
    const std::function<bool(const sim::Message&)>& answer = nullptr) {
  std::thread task([&] {
    if (sync.Wait()) simulation();
    sync.Close();
  });
  std::vector<sim::Message> messages;
  for (auto message = sync.GetUpdate(); message; message = sync.GetUpdate()) {
    messages.push_back(*message);
    if (answer && !answer(*message)) {
      sync.Stop();
      sync.Close();
      break;
    }
  }
  task.join();
  return messages;
}

}  // namespace halvorn::testing
