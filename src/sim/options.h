#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/result.h"

namespace halvorn::sim {

// Who commands a side.
struct Commander {
  int64_t value = 0;
  static const Commander Player;
  static const Commander Computer;

  int64_t Int() const { return value; }
  Commander Other() const { return {1 - value}; }
  std::string String() const;
  bool operator==(const Commander&) const = default;
};

// How much a side's commander knows of the enemy.
struct Intelligence {
  int64_t value = 0;
  static const Intelligence Full;
  static const Intelligence Limited;

  int64_t Int() const { return value; }
  Intelligence Other() const { return {1 - value}; }
  std::string String() const;
  bool operator==(const Intelligence&) const = default;
};

inline constexpr Commander Commander::Player{0};
inline constexpr Commander Commander::Computer{1};
inline constexpr Intelligence Intelligence::Full{0};
inline constexpr Intelligence Intelligence::Limited{1};

// Units drawn as symbols (0) or icons (1).
struct UnitDisplay {
  int64_t value = 0;
  std::string String() const;
  bool operator==(const UnitDisplay&) const = default;
};

// The message pace: 1 fast, 2 medium, 3 slow.
struct Speed {
  int64_t value = 2;
  // The interface ticks (60 a second) the main screen waits after a shown message.
  int64_t DelayTicks() const { return value * 60; }
  Speed Faster() const { return {value <= 2 ? 1 : value - 1}; }
  Speed Slower() const { return {value >= 2 ? 3 : value + 1}; }
  std::string String() const;
  bool operator==(const Speed&) const = default;
};

// What the player chose before the game. The field names keep the first game's side names:
// AlliedCommander is side 0 and GermanCommander side 1 in every game.
struct Options {
  Commander AlliedCommander = Commander::Player;
  Commander GermanCommander = Commander::Computer;
  sim::Intelligence Intelligence = Intelligence::Limited;
  sim::UnitDisplay UnitDisplay = {0};
  int64_t GameBalance = 2;  // 2 even; 3 and 4 favour side 0, 1 and 0 favour side 1
  sim::Speed Speed = {2};

  // Six bytes, one per field in field order; each value saturated to a byte.
  void Write(std::vector<uint8_t>& out) const;
  // Reads the six bytes; a value outside its field's values is an error. On an error the
  // record is left unchanged.
  Result<void> Read(ByteReader& reader);

  bool operator==(const Options&) const = default;
};

Options DefaultOptions();

// The per-side switches the simulation and the map consult, derived from the options.
struct CommanderFlags {
  std::array<bool, 2> PlayerControlled = {};
  std::array<bool, 2> PlayerCanSeeUnits = {};
  std::array<bool, 2> PlayerHasIntelligence = {};

  void SwitchSides();
  // One byte: bit 0 clear when PlayerControlled[0] is true, and so on for the other five
  // flags (bits 1-5: PlayerControlled[1], PlayerCanSeeUnits[0..1],
  // PlayerHasIntelligence[0..1]), each stored inverted.
  uint8_t Serialize() const;
  void Deserialize(uint8_t value);

  bool operator==(const CommanderFlags&) const = default;
};

CommanderFlags newCommanderFlags(const Options& options);

}  // namespace halvorn::sim
