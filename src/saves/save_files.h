#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace halvorn::saves {

// The root of the player's save folders: ~/.halvorn/saves.
Result<std::filesystem::path> PlayerSavesRoot();

// The folder of a scenario's saves under a root: ROOT/PREFIX. Only the known scenario prefixes
// name a folder, so that a disk cannot steer the path elsewhere.
Result<std::filesystem::path> SaveDir(const std::filesystem::path& root,
                                      std::string_view filePrefix);

// The save names in a folder: its files NAME.sav whose NAME is a save name (the ones a load
// opens), without the ending, sorted; none when the folder cannot be read.
std::vector<std::string> ListSaveFiles(const std::filesystem::path& dir);

// A name a save may have: one to eight of the letters A to Z and the minus sign.
bool IsSaveName(std::string_view name);

// The file of a save of that name in the folder.
std::filesystem::path SaveFilePath(const std::filesystem::path& dir, std::string_view name);

}  // namespace halvorn::saves
