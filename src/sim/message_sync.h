#pragma once

#include <optional>

#include "sim/channel.h"
#include "sim/messages.h"

namespace halvorn::sim {

// The rendezvous between the simulation task and the interface: the simulation hands over one
// message and blocks until the interface answers continue (true) or stop (false); the
// interface takes the next message only when it is ready for it. Exactly one of the two runs
// between two hand-overs, so they share the game's data without locks.
class MessageSync {
 public:
  // Simulation side: hand over a message, then wait for the answer. False on stop or close.
  bool SendUpdate(Message message);
  // Simulation side: wait for an answer. False on stop or close.
  bool Wait();
  // Interface side: release the simulation (true), then take its next message; none once the
  // rendezvous is closed.
  std::optional<Message> GetUpdate();
  // Interface side: answer stop.
  void Stop();
  // Ends the rendezvous for good: every blocked or later exchange returns stop at once. Used
  // when the program quits, so that no task is left waiting.
  void Close();

 private:
  Channel<Message> update_;
  Channel<bool> cont_;
};

}  // namespace halvorn::sim
