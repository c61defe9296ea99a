#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "replay/replay_file.h"

namespace halvorn::replay {

// The place of a replay's playback in its records, shared by the player, which takes the input
// of each tick, and the save store, which takes the answers the game gets during it. A game
// that asks for something the replay does not hold at that place has gone astray from the
// recorded session: the cursor remembers the first such moment.
class ReplayCursor {
 public:
  explicit ReplayCursor(std::vector<Record> records) : records_(std::move(records)) {}

  // The input events of the next tick, which is then under way; none when the replay holds no
  // further tick.
  std::optional<std::vector<platform::InputEvent>> NextTick();
  // The answer recorded next, which the game asks for as `what`; none (and the cursor astray)
  // when the replay holds something else there.
  template <typename Answer>
  std::optional<Answer> TakeAnswer(std::string_view what) {
    if (index_ < records_.size()) {
      if (auto* answer = std::get_if<Answer>(&records_[index_])) {
        ++index_;
        return std::move(*answer);
      }
    }
    goAstray(fmt::format("the game asked for {}, the replay holds {}", what, nextKind()));
    return std::nullopt;
  }
  // After a tick's update: an answer recorded in the tick that the game did not ask for leaves
  // the cursor astray too.
  void EndTick();

  // Ticks begun so far.
  int Ticks() const { return ticks_; }
  // Why the game went astray, from the first moment it did.
  const std::optional<std::string>& Astray() const { return astray_; }

 private:
  void goAstray(std::string what);
  std::string_view nextKind() const;

  std::vector<Record> records_;
  size_t index_ = 0;
  int ticks_ = 0;
  std::optional<std::string> astray_;
};

}  // namespace halvorn::replay
