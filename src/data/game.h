#pragma once

#include <array>
#include <string_view>

#include "atr/file_system.h"
#include "base/result.h"

namespace halvorn::data {

// The game on a disk: 0 (western Europe, Second World War), 1 (North Africa, Second World
// War) or 2 (Vietnam). Several file layouts depend on it.
using Game = int;

inline constexpr int kGamesCount = 3;
inline constexpr int kPrefixesPerGame = 5;

// The file prefixes of all scenarios, five per game in game order: the prefix at index i
// belongs to game i / kPrefixesPerGame.
// clang-format off
inline constexpr auto kFilePrefixes = std::to_array<std::string_view>({
    "DDAY",     "RACE",     "ARNHEM",  "BULGE",   "CAMPAIGN",
    "SIDI",     "KESTRAVO", "GAZALA",  "FIRST",   "HALFA",
    "DINBINFU", "IADRANG",  "KHESANH", "FISHOOK", "EASTER",
});
// clang-format on

// The game of a file whose name (the last element of the path) starts with a file prefix
// followed by a full stop, as in "DDAY.SCN".
Result<Game> FilenameToGame(std::string_view filename);

// The game of an exact, case-sensitive file prefix.
Result<Game> FilePrefixToGame(std::string_view filePrefix);

// The game of all the .SCN files on the disk; they must agree and at least one must exist.
Result<Game> DetectGame(const atr::FileSystem& fsys);

// True for the name of a scenario file: it ends in ".SCN", upper case.
bool IsScenarioFileName(std::string_view name);

}  // namespace halvorn::data
