#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/input.h"
#include "ui/main_screen/command.h"

namespace halvorn::ui {

// Turns the keys of each tick into at most one command and keeps the commands in a bounded
// queue, from which the main screen takes one when it is ready: keys pressed while it waits
// are not lost, up to the queue's size; beyond it they are dropped.
class CommandBuffer {
 public:
  explicit CommandBuffer(size_t size = 20) : size_(size) {}

  // Reads the keyboard of this tick and queues its command, if any and if there is room.
  void Update(const platform::Input& input);
  // The oldest queued command, taken out of the queue; none when the queue is empty.
  std::optional<Command> Take();
  size_t Size() const { return commands_.size(); }

 private:
  size_t size_;
  std::deque<Command> commands_;
};

// Control and Q, which quit from every screen and dialog, went down in this tick.
bool IsQuitPressed(const platform::Input& input);

// The command of this tick's keys and pad: the first of the rules that holds, or none.
std::optional<Command> TriggeredCommand(const platform::Input& input);

}  // namespace halvorn::ui
