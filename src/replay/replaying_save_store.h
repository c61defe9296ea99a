#pragma once

#include "replay/replay_cursor.h"
#include "saves/save_store.h"

namespace halvorn::replay {

// The saves while a replay plays: the game gets the answers recorded with the session, and what
// it saves goes to a scratch store, never to the player's saves.
class ReplayingSaveStore : public saves::SaveStore {
 public:
  // The cursor and the scratch store must outlive this one.
  ReplayingSaveStore(ReplayCursor& cursor, saves::SaveStore& scratch)
      : cursor_(cursor), scratch_(scratch) {}

  std::vector<std::string> List(std::string_view prefix) override;
  std::expected<std::vector<uint8_t>, saves::SaveReadFailure> Read(std::string_view prefix,
                                                                   std::string_view name) override;
  std::expected<void, saves::SaveWriteFailure> Write(
      std::string_view prefix, std::string_view name,
      std::span<const std::span<const uint8_t>> parts) override;
  void Autosave(std::string_view prefix, std::vector<uint8_t> bytes) override;

 private:
  ReplayCursor& cursor_;
  saves::SaveStore& scratch_;
};

}  // namespace halvorn::replay
