#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/result.h"
#include "data/scenario.h"
#include "data/side.h"
#include "game/game_state.h"
#include "sim/flashback.h"
#include "sim/options.h"

namespace halvorn::game {

// The header of a save file: which scenario of the disk it belongs to and the player's side.
struct SaveHeader {
  std::string filePrefix;
  int64_t scenarioIndex = 0;
  data::Side playerSide = data::kSide0;
};

// The state record of a save: the game's scalar fields, then the opponent's influence maps.
inline constexpr size_t kStateRecordSize = GameState::kStateRecordSize;

// No save is longer: the longest header (an eight-letter prefix, its zero, the index and the
// side), the options, both sides' full unit lists, 255 cities, the rules image, the state record
// and a flashback history of 256 days of the most units a day holds.
inline constexpr size_t kMaxSaveFileSize =
    11 + 6 + 2 * data::kUnitsPerSide * data::kUnitRecordSize + 1 + 255 + data::kRulesImageSize +
    kStateRecordSize + 8 + 256 * (8 + 4 * sim::kMaxFlashbackUnits);

// The parts of a save file in file order: the scenario's file prefix, the zero byte that ends
// it, the scenario index and the player side as bytes, the six option bytes, then the game.
enum class SavePart { Prefix, Zero, Index, Side, Options, Game };
inline constexpr size_t kSavePartCount = 6;

// A save file's bytes part by part, indexed by SavePart.
struct SaveFileParts {
  std::array<std::vector<uint8_t>, kSavePartCount> bytes;

  // The parts as views, for writing them one after another.
  std::array<std::span<const uint8_t>, kSavePartCount> Views() const;
  // The whole file: the parts one after another.
  std::vector<uint8_t> Joined() const;
};

// The parts of the save file of a game; fails when the game cannot be saved.
Result<SaveFileParts> MakeSaveFileParts(const SaveHeader& header, const sim::Options& options,
                                        const GameState& game);

// Appends a whole save file: its parts one after another.
Result<void> WriteSaveFile(const SaveHeader& header, const sim::Options& options,
                           const GameState& game, std::vector<uint8_t>& out);

// Why a save header could not be read: the first part that is missing or wrong, and how.
struct SaveHeaderError {
  SavePart part = SavePart::Zero;
  Error error;
};

// Reads the header up to the options: the text up to the first zero byte, the index and the
// side, which must be 0 or 1.
std::expected<SaveHeader, SaveHeaderError> ReadSaveHeader(ByteReader& reader);

// True when the header names the scenario at `scenarioIndex` of the catalogue, that scenario is
// the first with its prefix, and the stored index agrees.
bool SaveBelongsTo(const SaveHeader& header, const std::vector<data::Scenario>& catalogue,
                   int64_t scenarioIndex);

}  // namespace halvorn::game
