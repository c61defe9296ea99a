#pragma once

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "sim/message_sync.h"

namespace halvorn::testing {

// Runs `simulation` on a task of its own, started as the simulation is (it waits for the
// interface's first answer), and plays the interface on this thread: takes every message and
// answers it with `answer` (true unless given). After a false answer the rest of the exchange
// is still taken. Closes the rendezvous when the simulation ends and returns every message in
// order.
inline std::vector<sim::Message> RunAsInterface(
    sim::MessageSync& sync, const std::function<void()>& simulation,
    const std::function<bool(const sim::Message&)>& answer = nullptr) {
  std::thread task([&] {
    if (sync.Wait()) simulation();
    sync.Close();
  });
  std::vector<sim::Message> messages;
  bool stopped = false;
  for (auto message = sync.GetUpdate(); message;) {
    messages.push_back(*message);
    if (!stopped && answer && !answer(*message)) {
      stopped = true;
      sync.Stop();
    }
    message = sync.GetUpdate();
  }
  task.join();
  return messages;
}

}  // namespace halvorn::testing
