#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "sim/message_sync.h"

namespace halvorn::testing {

// Runs `task` as the simulation task of the rendezvous (on a thread of its own or as a fiber,
// as the rendezvous runs it) and plays the interface on this thread: takes every message and
// answers it with `answer` (true unless given). A false answer is given with Stop and then ends
// the interface, as quitting does: the rendezvous is closed, so any later exchange of the
// simulation returns stop at once. Returns every message taken, in order. The task must close
// the rendezvous when it ends (as the game's does).
inline std::vector<sim::Message> RunAsInterface(
    sim::MessageSync& sync, const std::function<void()>& task,
    const std::function<bool(const sim::Message&)>& answer = nullptr) {
  sync.Start(task);
  std::vector<sim::Message> messages;
  for (auto message = sync.GetUpdate(); message; message = sync.GetUpdate()) {
    messages.push_back(*message);
    if (answer && !answer(*message)) {
      sync.Stop();
      sync.Close();
      break;
    }
  }
  sync.Close();
  sync.Join();
  return messages;
}

// A simulation task made of `steps` alone, for tests of a part of the simulation: started as
// the game's task is (it waits for the interface's first answer), closing the rendezvous when
// the steps end.
inline std::function<void()> TaskOf(sim::MessageSync& sync, std::function<void()> steps) {
  return [&sync, steps = std::move(steps)] {
    if (sync.Wait()) steps();
    sync.Close();
  };
}

// Whether the message is a T.
template <typename T>
bool Is(const sim::Message& message) {
  return std::holds_alternative<T>(message);
}

}  // namespace halvorn::testing
