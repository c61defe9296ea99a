/*
 * Keeps each save as a file in its scenario's folder and turns file errors into the failures the
 * caller is told, with details going to the log. Write works on the calling thread, autosaves on
 * the autosaver's; List and Read therefore wait for that thread first, so that they see the
 * autosaves handed over before.
 */
#include "saves/folder_save_store.h"

#include "base/host_file.h"
#include "base/log.h"
#include "game/save_file.h"
#include "saves/save_files.h"

namespace halvorn::saves {

FolderSaveStore::FolderSaveStore(Result<std::filesystem::path> root) : root_(std::move(root)) {}

Result<std::filesystem::path> FolderSaveStore::folder(std::string_view prefix) const {
  return SaveDir(TRY(root_), prefix);
}

std::vector<std::string> FolderSaveStore::List(std::string_view prefix) {
  autosaver_.Flush();
  auto dir = folder(prefix);
  return dir ? ListSaveFiles(*dir) : std::vector<std::string>{};
}

std::expected<std::vector<uint8_t>, SaveReadFailure> FolderSaveStore::Read(std::string_view prefix,
                                                                           std::string_view name) {
  autosaver_.Flush();
  auto dir = folder(prefix);
  if (!dir) {
    Logf("cannot load {} ({})", name, dir.error());
    return std::unexpected(SaveReadFailure::NoFolder);
  }
  // Checked before a path is made of the name, so one holding a slash or a dot never reaches the
  // file system.
  if (!IsSaveName(name)) return std::unexpected(SaveReadFailure::CannotOpen);
  const std::filesystem::path file = SaveFilePath(*dir, name);
  // The limit lies one byte above the longest save, so the receiver can tell a file that is too
  // long from one that just fits.
  auto bytes = ReadHostFile(file, game::kMaxSaveFileSize + 1);
  if (!bytes) {
    Logf("cannot read {} ({})", file.string(), bytes.error());
    return std::unexpected(SaveReadFailure::CannotOpen);
  }
  return std::move(*bytes);
}

std::expected<void, SaveWriteFailure> FolderSaveStore::Write(
    std::string_view prefix, std::string_view name,
    std::span<const std::span<const uint8_t>> parts) {
  using Stage = SaveWriteFailure::Stage;
  auto dir = folder(prefix);
  if (!dir) {
    Logf("cannot save {} ({})", name, dir.error());
    return std::unexpected(SaveWriteFailure{Stage::NoFolder});
  }
  if (auto made = CreatePrivateFolders(*dir); !made) {
    Logf("cannot save {} ({})", name, made.error());
    return std::unexpected(SaveWriteFailure{Stage::Folder});
  }
  // Checked after the folder is made, so a folder failure is reported ahead of a bad name.
  if (!IsSaveName(name)) return std::unexpected(SaveWriteFailure{Stage::Name});
  auto replaced = ReplaceHostFile(SaveFilePath(*dir, name), parts);
  if (replaced) return {};
  Logf("cannot save {} ({})", name, replaced.error().error);
  switch (replaced.error().stage) {
    case ReplaceFailure::Stage::Open:
      return std::unexpected(SaveWriteFailure{Stage::Open});
    case ReplaceFailure::Stage::Write:
      return std::unexpected(
          SaveWriteFailure{Stage::Write, static_cast<uint8_t>(replaced.error().part)});
    // Commit shares the return after the switch, which also covers a stage that no case names.
    case ReplaceFailure::Stage::Commit:
      break;
  }
  return std::unexpected(SaveWriteFailure{Stage::Commit});
}

void FolderSaveStore::Autosave(std::string_view prefix, std::vector<uint8_t> bytes) {
  auto dir = folder(prefix);
  if (!dir) return Logf("cannot autosave ({})", dir.error());
  std::vector<std::filesystem::path> files;
  // The order of the names is the order of age: the autosaver writes the first file and moves
  // older ones down the list.
  for (std::string_view name : kAutosaveNames) files.push_back(SaveFilePath(*dir, name));
  autosaver_.Save(std::move(files), std::move(bytes));
}

}  // namespace halvorn::saves
