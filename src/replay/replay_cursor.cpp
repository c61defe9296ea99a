/*
 * Walks the records with one index: NextTick takes events up to a Tick, TakeAnswer takes the
 * answers behind it, and EndTick checks that none is left. A mismatch is noted and leaves the
 * index at the record in the way.
 */
#include "replay/replay_cursor.h"

#include <fmt/format.h>

#include "base/overloaded.h"

namespace halvorn::replay {

std::optional<std::vector<platform::InputEvent>> ReplayCursor::NextTick() {
  std::vector<platform::InputEvent> events;
  // index_ stays put until the Tick is found: events at the end without one are not played, and
  // the replay ends without going astray.
  for (size_t i = index_; i < records_.size(); ++i) {
    if (std::holds_alternative<Tick>(records_[i])) {
      index_ = i + 1;
      ++ticks_;
      return events;
    }
    const auto* event = std::get_if<platform::InputEvent>(&records_[i]);
    if (event == nullptr) {
      index_ = i;
      goAstray(fmt::format("the game asked for the next tick, the replay holds {}", nextKind()));
      return std::nullopt;
    }
    events.push_back(*event);
  }
  return std::nullopt;
}

// To be called after the update, when TakeAnswer has moved past the answers the game asked for.
void ReplayCursor::EndTick() {
  if (index_ >= records_.size()) return;
  if (std::holds_alternative<Tick>(records_[index_]) ||
      std::holds_alternative<platform::InputEvent>(records_[index_])) {
    return;
  }
  goAstray(fmt::format("the game did not ask for {}", nextKind()));
}

void ReplayCursor::goAstray(std::string what) {
  // Later mismatches may just follow from the first.
  if (!astray_) astray_ = fmt::format("the replay went astray in tick {}: {}", ticks_, what);
}

std::string_view ReplayCursor::nextKind() const {
  if (index_ >= records_.size()) return "nothing more";
  return std::visit(Overloaded{
                        [](const platform::InputEvent&) { return "an input event"; },
                        [](const Tick&) { return "the next tick"; },
                        [](const SavesListed&) { return "a list of saves"; },
                        [](const SaveRead&) { return "a save read"; },
                        [](const SaveWritten&) { return "a save written"; },
                    },
                    records_[index_]);
}

}  // namespace halvorn::replay
