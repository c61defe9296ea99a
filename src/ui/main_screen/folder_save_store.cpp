/*
 * Keeps saves as files in a folder worked out from a root and a prefix. List, Read, Write and
 * Autosave first ask for that folder, so a root that could not be found surfaces at each call, in
 * that call's own form: an empty list, a NoFolder failure or a log line. Manual saves report back
 * to the caller, while autosaves are handed to the autosaver.
 */
#include "ui/main_screen/folder_save_store.h"

#include "base/host_file.h"
#include "base/log.h"
#include "game/save_file.h"
#include "ui/main_screen/save_files.h"

namespace halvorn::ui {

FolderSaveStore::FolderSaveStore(Result<std::filesystem::path> root) : root_(std::move(root)) {}

Result<std::filesystem::path> FolderSaveStore::folder(std::string_view prefix) const {
  if (!root_) return std::unexpected(root_.error());
  return SaveDir(*root_, prefix);
}

std::vector<std::string> FolderSaveStore::List(std::string_view prefix) {
  auto dir = folder(prefix);
  return dir ? ListSaveFiles(*dir) : std::vector<std::string>{};
}

std::expected<std::vector<uint8_t>, SaveReadFailure> FolderSaveStore::Read(std::string_view prefix,
                                                                           std::string_view name) {
  auto dir = folder(prefix);
  if (!dir) return std::unexpected(SaveReadFailure::NoFolder);
  // A name that is refused reads as CannotOpen, just like a file that cannot be read.
  if (!IsSaveName(name)) return std::unexpected(SaveReadFailure::CannotOpen);
  // The limit is one byte above the largest save, so a file of exactly kMaxSaveFileSize bytes
  // stays below it.
  auto bytes = ReadHostFile(SaveFilePath(*dir, name), game::kMaxSaveFileSize + 1);
  if (!bytes) return std::unexpected(SaveReadFailure::CannotOpen);
  return std::move(*bytes);
}

std::expected<void, SaveWriteFailure> FolderSaveStore::Write(
    std::string_view prefix, std::string_view name,
    std::span<const std::span<const uint8_t>> parts) {
  using Stage = SaveWriteFailure::Stage;
  auto dir = folder(prefix);
  if (!dir) return std::unexpected(SaveWriteFailure{Stage::NoFolder});
  // The folder comes before the name check, so a write refused for its name may still have created
  // it.
  if (!CreatePrivateFolders(*dir)) return std::unexpected(SaveWriteFailure{Stage::Folder});
  if (!IsSaveName(name)) return std::unexpected(SaveWriteFailure{Stage::Name});
  auto replaced = ReplaceHostFile(SaveFilePath(*dir, name), parts);
  if (replaced) return {};
  switch (replaced.error().stage) {
    case ReplaceFailure::Stage::Open:
      return std::unexpected(SaveWriteFailure{Stage::Open});
    case ReplaceFailure::Stage::Write:
      return std::unexpected(
          SaveWriteFailure{Stage::Write, static_cast<uint8_t>(replaced.error().part)});
    // A failed commit leaves the switch for the return below it, which keeps a return on each
    // path.
    case ReplaceFailure::Stage::Commit:
      break;
  }
  return std::unexpected(SaveWriteFailure{Stage::Commit});
}

// Nothing is returned, so a missing folder shows only in the log.
void FolderSaveStore::Autosave(std::string_view prefix, std::vector<uint8_t> bytes) {
  auto dir = folder(prefix);
  if (!dir) return Logf("cannot autosave ({})", dir.error());
  autosaver_.Save(SaveFilePath(*dir, kAutosaveName), std::move(bytes));
}

}  // namespace halvorn::ui
