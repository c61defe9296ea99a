#include "sim/message_sync.h"

namespace halvorn::sim {

bool MessageSync::SendUpdate(Message message) {
  if (!update_.Send(std::move(message))) return false;
  return Wait();
}

bool MessageSync::Wait() {
  return cont_.Receive().value_or(false);
}

std::optional<Message> MessageSync::GetUpdate() {
  if (!cont_.Send(true)) return std::nullopt;
  return update_.Receive();
}

void MessageSync::Stop() {
  cont_.Send(false);
}

void MessageSync::Close() {
  update_.Close();
  cont_.Close();
}

}  // namespace halvorn::sim
