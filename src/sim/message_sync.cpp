/*
 * Runs the simulation on a thread of its own, with messages going through update_ and answers
 * coming back through cont_, where GetUpdate has to answer first because the simulation sits in
 * Wait until it does.
 */
#include "sim/message_sync.h"

#include "base/fatal.h"

namespace halvorn::sim {

ThreadMessageSync::~ThreadMessageSync() {
  // Closing first frees a task blocked in an exchange; joining first could wait for it for ever.
  Close();
  Join();
}

void ThreadMessageSync::Start(std::function<void()> task) {
  simulation_ = std::thread(std::move(task));
}

bool ThreadMessageSync::SendUpdate(Message message) {
  if (!update_.Send(std::move(message))) return false;
  return Wait();
}

bool ThreadMessageSync::Wait() {
  // No value means the channel was closed, which counts as stop.
  return cont_.Receive().value_or(false);
}

std::optional<Message> ThreadMessageSync::GetUpdate() {
  if (!cont_.Send(true)) return std::nullopt;
  return update_.Receive();
}

void ThreadMessageSync::Stop() {
  // A task that has ended takes no answer.
  (void)cont_.Send(false);
}

void ThreadMessageSync::Close() {
  update_.Close();
  cont_.Close();
}

void ThreadMessageSync::Join() {
  if (simulation_.joinable()) simulation_.join();
}

void ThreadMessageSync::Reopen() {
  if (simulation_.joinable()) Fatal("a rendezvous reopened while its task runs");
  update_.Reopen();
  cont_.Reopen();
}

}  // namespace halvorn::sim
