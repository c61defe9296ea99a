#pragma once

#include <boost/context/fiber.hpp>
#include <boost/context/stack_context.hpp>
#include <cstddef>
#include <functional>
#include <optional>

#include "sim/message_sync.h"

namespace halvorn::sim {

// The simulation task as a fiber (a stackful coroutine) inside the interface's own thread, for
// runs without a window: the two sides never run at the same time anyway, so a hand-over is a
// switch of stacks, not of threads. GetUpdate and Stop switch to the simulation, which runs
// until it hands over its next message or needs an answer it does not have, and then switches
// back. The sanitizers are told about every switch.
class FiberMessageSync : public MessageSync {
 public:
  FiberMessageSync();
  // Runs a task that has not ended to its end, closed.
  ~FiberMessageSync() override;
  FiberMessageSync(const FiberMessageSync&) = delete;
  FiberMessageSync& operator=(const FiberMessageSync&) = delete;

  void Start(std::function<void()> task) override;
  [[nodiscard]] bool SendUpdate(Message message) override;
  [[nodiscard]] bool Wait() override;
  [[nodiscard]] std::optional<Message> GetUpdate() override;
  void Stop() override;
  void Close() override;
  void Join() override;
  void Reopen() override;

 private:
  // Interface side: lets the simulation run until it switches back.
  void resume();
  // Simulation side: lets the interface run until it switches back.
  void suspend();

  std::function<void()> task_;
  boost::context::fiber fiber_;      // the simulation, while the interface runs
  boost::context::fiber interface_;  // the interface, while the simulation runs
  boost::context::stack_context stack_;
  std::optional<Message> message_;
  std::optional<bool> answer_;
  bool closed_ = false;
  bool running_ = false;  // the simulation's fiber is the one running
  bool ended_ = false;
  // What the sanitizers need to follow the switches; a build without its sanitizer leaves
  // them unused.
  [[maybe_unused]] void* interfaceFakeStack_ = nullptr;
  [[maybe_unused]] void* fiberFakeStack_ = nullptr;
  [[maybe_unused]] const void* interfaceStackBottom_ = nullptr;
  [[maybe_unused]] size_t interfaceStackSize_ = 0;
  [[maybe_unused]] void* interfaceTsanFiber_ = nullptr;
  [[maybe_unused]] void* fiberTsanFiber_ = nullptr;
};

}  // namespace halvorn::sim
