#pragma once

#include <functional>
#include <optional>
#include <thread>

#include "base/channel.h"
#include "sim/messages.h"

namespace halvorn::sim {

// The rendezvous between the simulation task and the interface: the simulation hands over one
// message and blocks until the interface answers continue (true) or stop (false); the
// interface takes the next message only when it is ready for it. Exactly one of the two runs
// between two hand-overs, so they share the game's data without locks. The simulation code
// does not know how its task runs: on a thread of its own (ThreadMessageSync, the game's
// window) or as a fiber inside the interface's thread (FiberMessageSync, runs without one).
class MessageSync {
 public:
  virtual ~MessageSync() = default;

  // Interface side: starts the simulation task, which should begin with Wait. Once.
  virtual void Start(std::function<void()> task) = 0;
  // Simulation side: hand over a message, then wait for the answer. False on stop or close.
  [[nodiscard]] virtual bool SendUpdate(Message message) = 0;
  // Simulation side: wait for an answer. False on stop or close.
  [[nodiscard]] virtual bool Wait() = 0;
  // Interface side: release the simulation (true), then take its next message; none once the
  // rendezvous is closed or the task has ended.
  [[nodiscard]] virtual std::optional<Message> GetUpdate() = 0;
  // Interface side: answer stop.
  virtual void Stop() = 0;
  // Ends the rendezvous for good: every blocked or later exchange returns stop at once. Used
  // when the program quits, so that no task is left waiting; the simulation task calls it too
  // when it ends.
  virtual void Close() = 0;
  // Interface side, after Close: returns once the simulation task has ended.
  virtual void Join() = 0;
  // Interface side, after Join: opens the rendezvous afresh, so that Start can start a new task.
  virtual void Reopen() = 0;
};

// The simulation task on a thread of its own; the two threads hand over through unbuffered
// channels.
class ThreadMessageSync : public MessageSync {
 public:
  // Closes the rendezvous and waits for the task.
  ~ThreadMessageSync() override;

  void Start(std::function<void()> task) override;
  [[nodiscard]] bool SendUpdate(Message message) override;
  [[nodiscard]] bool Wait() override;
  [[nodiscard]] std::optional<Message> GetUpdate() override;
  void Stop() override;
  void Close() override;
  void Join() override;
  void Reopen() override;

 private:
  Channel<Message> update_;
  Channel<bool> cont_;
  std::thread simulation_;
};

}  // namespace halvorn::sim
