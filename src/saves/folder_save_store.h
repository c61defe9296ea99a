#pragma once

#include <filesystem>

#include "base/result.h"
#include "saves/autosaver.h"
#include "saves/save_store.h"

namespace halvorn::saves {

// The saves as files NAME.sav in a folder per scenario under a root: the player's own under
// ~/.halvorn/saves, or a scratch folder. Saves are put in place whole (a new file renamed over
// the old), so a failure never destroys the save it would replace.
class FolderSaveStore : public SaveStore {
 public:
  // A root that could not be found (no home folder) makes every folder missing.
  explicit FolderSaveStore(Result<std::filesystem::path> root);

  std::vector<std::string> List(std::string_view prefix) override;
  std::expected<std::vector<uint8_t>, SaveReadFailure> Read(std::string_view prefix,
                                                            std::string_view name) override;
  std::expected<void, SaveWriteFailure> Write(
      std::string_view prefix, std::string_view name,
      std::span<const std::span<const uint8_t>> parts) override;
  void Autosave(std::string_view prefix, std::vector<uint8_t> bytes) override;

 private:
  Result<std::filesystem::path> folder(std::string_view prefix) const;

  Result<std::filesystem::path> root_;
  Autosaver autosaver_;
};

}  // namespace halvorn::saves
