#include "replay/replaying_save_store.h"

namespace halvorn::replay {

// A game gone astray gets the answers of an empty store that cannot be written: whatever it
// does next, the replay ends after this tick.

std::vector<std::string> ReplayingSaveStore::List(std::string_view) {
  auto listed = cursor_.TakeAnswer<SavesListed>("a list of saves");
  return listed ? std::move(listed->names) : std::vector<std::string>{};
}

std::expected<std::vector<uint8_t>, saves::SaveReadFailure> ReplayingSaveStore::Read(
    std::string_view, std::string_view) {
  auto read = cursor_.TakeAnswer<SaveRead>("a save read");
  if (!read) return std::unexpected(saves::SaveReadFailure::CannotOpen);
  return std::move(read->result);
}

std::expected<void, saves::SaveWriteFailure> ReplayingSaveStore::Write(
    std::string_view prefix, std::string_view name,
    std::span<const std::span<const uint8_t>> parts) {
  auto written = cursor_.TakeAnswer<SaveWritten>("a save written");
  if (!written)
    return std::unexpected(saves::SaveWriteFailure{saves::SaveWriteFailure::Stage::Open});
  // The save is made for real, in the scratch store; the game is told what it was told then.
  (void)scratch_.Write(prefix, name, parts);
  return written->result;
}

void ReplayingSaveStore::Autosave(std::string_view prefix, std::vector<uint8_t> bytes) {
  scratch_.Autosave(prefix, std::move(bytes));
}

}  // namespace halvorn::replay
