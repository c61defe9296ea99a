#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::saves {

// Why a save could not be read.
enum class SaveReadFailure : uint8_t { NoFolder, CannotOpen };

// Where writing a save failed: finding the scenario's folder, creating it, the name, or one of
// the steps of putting the file in place (opening it, writing a part, committing it).
struct SaveWriteFailure {
  enum class Stage : uint8_t { NoFolder, Folder, Name, Open, Write, Commit };
  Stage stage = Stage::NoFolder;
  uint8_t part = 0;  // the part that failed to be written, for Stage::Write

  bool operator==(const SaveWriteFailure&) const = default;
};

// The names of the automatic saves, the newest first, which the load dialog lists like any
// other: the fewer letters a minus sign stands in for, the newer.
inline constexpr std::array<std::string_view, 3> kAutosaveNames = {"AUTOSAVE", "AUTOSAV-",
                                                                   "AUTOSA--"};

// Where the main screen keeps its saves, one folder per scenario (named by its file prefix).
// Everything the game learns of the saves comes through here, so that a replay can give it the
// answers it got when it was recorded.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  // The names of the scenario's saves that a load can open, sorted; none when the folder cannot
  // be read.
  virtual std::vector<std::string> List(std::string_view prefix) = 0;
  // A save's bytes: all of them, or one more than the longest save for a longer file.
  virtual std::expected<std::vector<uint8_t>, SaveReadFailure> Read(std::string_view prefix,
                                                                    std::string_view name) = 0;
  // Puts the parts, one after another, in place as the save of that name: whole or not at all.
  virtual std::expected<void, SaveWriteFailure> Write(
      std::string_view prefix, std::string_view name,
      std::span<const std::span<const uint8_t>> parts) = 0;
  // Saves the bytes as the newest autosave, keeping the two before it, without the game waiting
  // for the disk. A failure is logged and never reaches the game; a list or a read afterwards
  // sees the save.
  virtual void Autosave(std::string_view prefix, std::vector<uint8_t> bytes) = 0;
};

}  // namespace halvorn::saves
