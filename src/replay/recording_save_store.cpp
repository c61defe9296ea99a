/*
 * Hands each call to the real store and adds the answers of all but autosaves to the replay, in
 * the order the game gets them.
 */
#include "replay/recording_save_store.h"

namespace halvorn::replay {

std::vector<std::string> RecordingSaveStore::List(std::string_view prefix) {
  auto names = saves_.List(prefix);
  writer_.Add(SavesListed{names});
  return names;
}

std::expected<std::vector<uint8_t>, saves::SaveReadFailure> RecordingSaveStore::Read(
    std::string_view prefix, std::string_view name) {
  auto bytes = saves_.Read(prefix, name);
  // Failures are recorded as well, since the game gets them as answers.
  writer_.Add(SaveRead{bytes});
  return bytes;
}

std::expected<void, saves::SaveWriteFailure> RecordingSaveStore::Write(
    std::string_view prefix, std::string_view name,
    std::span<const std::span<const uint8_t>> parts) {
  auto written = saves_.Write(prefix, name, parts);
  // Just the outcome is kept, not the parts written.
  writer_.Add(SaveWritten{written});
  return written;
}

void RecordingSaveStore::Autosave(std::string_view prefix, std::vector<uint8_t> bytes) {
  saves_.Autosave(prefix, std::move(bytes));
}

}  // namespace halvorn::replay
