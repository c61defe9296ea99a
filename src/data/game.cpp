/*
 * Works out the game of a file or a disk from file names alone, by the position of a prefix in
 * kFilePrefixes. Detection for a disk goes through its listing, takes the game of each scenario
 * file and stops at the first that disagrees.
 */
#include "data/game.h"

#include <optional>

namespace halvorn::data {

Result<Game> FilenameToGame(std::string_view filename) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  std::string_view base = filename.substr(filename.find_last_of('/') + 1);
  for (size_t i = 0; i < kFilePrefixes.size(); ++i) {
    std::string_view prefix = kFilePrefixes[i];
    if (base.starts_with(prefix) && base.substr(prefix.size()).starts_with('.')) {
      // GAZALA, for example, is at index 7, and 7 / 5 gives game 1.
      return static_cast<Game>(i / kPrefixesPerGame);
    }
  }
  return Errorf("cannot infer game from the filename: {}", filename);
}

Result<Game> FilePrefixToGame(std::string_view filePrefix) {
  for (size_t i = 0; i < kFilePrefixes.size(); ++i) {
    if (kFilePrefixes[i] == filePrefix) return static_cast<Game>(i / kPrefixesPerGame);
  }
  return Errorf("cannot infer game from the file prefix: {}", filePrefix);
}

bool IsScenarioFileName(std::string_view name) {
  return name.ends_with(".SCN");
}

Result<Game> DetectGame(const atr::FileSystem& fsys) {
  auto names = fsys.ListSorted();
  if (!names) return Errorf("cannot list contents of the disk image ({})", names.error());
  std::optional<Game> game;
  for (const auto& name : *names) {
    if (!IsScenarioFileName(name)) continue;
    // A .SCN file with an unknown prefix is not skipped: it makes the whole detection fail.
    auto fileGame = TRY(FilenameToGame(name));
    if (game && *game != fileGame) {
      return Errorf("mismatched game files found {} and {}", *game, fileGame);
    }
    game = fileGame;
  }
  if (!game) return Errorf("no game files found");
  return *game;
}

}  // namespace halvorn::data
