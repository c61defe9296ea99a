#pragma once

#include "replay/replay_writer.h"
#include "saves/save_store.h"

namespace halvorn::replay {

// The player's saves while a session is recorded: every answer the game gets goes into the
// replay too, so that the replay gets the same answers wherever it is played. Autosaves are
// not recorded: the game never sees how they went.
class RecordingSaveStore : public saves::SaveStore {
 public:
  // The store and the writer must outlive this one.
  RecordingSaveStore(saves::SaveStore& saves, ReplayWriter& writer)
      : saves_(saves), writer_(writer) {}

  std::vector<std::string> List(std::string_view prefix) override;
  std::expected<std::vector<uint8_t>, saves::SaveReadFailure> Read(std::string_view prefix,
                                                                   std::string_view name) override;
  std::expected<void, saves::SaveWriteFailure> Write(
      std::string_view prefix, std::string_view name,
      std::span<const std::span<const uint8_t>> parts) override;
  void Autosave(std::string_view prefix, std::vector<uint8_t> bytes) override;

 private:
  saves::SaveStore& saves_;
  ReplayWriter& writer_;
};

}  // namespace halvorn::replay
