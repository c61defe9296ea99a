/*
 * Maps scenario prefixes and save names to paths and lists the saves in a folder. SaveDir refuses
 * an unknown prefix itself, while SaveFilePath joins whatever name it gets, so a name from outside
 * has to pass IsSaveName first.
 */
#include "saves/save_files.h"

#include <algorithm>
#include <cstdlib>

#include "data/game.h"

namespace halvorn::saves {

namespace {

constexpr std::string_view kSaveEnding = ".sav";
constexpr size_t kMaxSaveNameLength = 8;

}  // namespace

Result<std::filesystem::path> PlayerSavesRoot() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, since it would give a path relative to the working directory.
  if (home == nullptr || *home == '\0') return Errorf("no home folder (HOME is not set)");
  return std::filesystem::path(home) / ".halvorn" / "saves";
}

Result<std::filesystem::path> SaveDir(const std::filesystem::path& root,
                                      std::string_view filePrefix) {
  TRY(data::FilePrefixToGame(filePrefix));
  return root / std::string(filePrefix);
}

std::vector<std::string> ListSaveFiles(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_directory(error)) continue;
    const std::string name = it->path().filename().string();
    if (!name.ends_with(kSaveEnding)) continue;
    // TURN-A.sav gives TURN-A, which is listed; turn.sav is left out for its small letters, and
    // .sav alone for its empty stem.
    const std::string stem = name.substr(0, name.size() - kSaveEnding.size());
    if (IsSaveName(stem)) names.push_back(stem);
  }
  // An error while stepping through the folder discards the names found so far.
  if (error) return {};
  std::ranges::sort(names);
  return names;
}

bool IsSaveName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxSaveNameLength &&
         std::ranges::all_of(name, [](char c) { return (c >= 'A' && c <= 'Z') || c == '-'; });
}

std::filesystem::path SaveFilePath(const std::filesystem::path& dir, std::string_view name) {
  return dir / (std::string(name) + std::string(kSaveEnding));
}

}  // namespace halvorn::saves
