#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "atr/file_system.h"
#include "base/byte_reader.h"
#include "base/result.h"
#include "data/coords.h"
#include "data/game.h"
#include "data/generals.h"
#include "data/side.h"

namespace halvorn::data {

// A unit's standing order.
enum class OrderType : int64_t { Reserve = 0, Defend = 1, Attack = 2, Move = 3 };

// "RESERVE", "DEFEND", "ATTACK", "MOVE", and "OrderType(n)" for any other value.
std::string ToString(OrderType order);

// The size of one unit record of a .UNI file and of a save file.
inline constexpr size_t kUnitRecordSize = 16;
// The records of a .UNI file per side.
inline constexpr size_t kUnitsPerSide = 64;

// A unit of the order of battle. The numbers are held as integers; writing the record keeps
// only the low bits of each field's place in it. A unit is identified by (Side, Index).
struct Unit {
  data::Side Side = kSide0;
  bool InContactWithEnemy = false;
  bool IsUnderAttack = false;
  bool State2 = false;  // attacked a strong type (score above 7): the enemy seeks it out
  bool HasSupplyLine = false;
  bool State4 = false;  // held next to an enemy that slows it: moves at a reduced speed
  bool HasLocalCommand = false;
  bool SeenByEnemy = false;
  bool IsInGame = false;
  UnitCoords XY{};
  int64_t MenCount = 0;    // 0 ... 255
  int64_t TankCount = 0;   // 0 ... 255
  int64_t Formation = 0;   // 0 ... 7, indexes the per-formation rules
  int64_t SupplyUnit = 0;  // 0 ... 7
  bool LongRangeAttack = false;
  int64_t Type = 0;  // 0 ... 15, indexes the per-unit-type rules
  std::string TypeName{};
  int64_t ColorPalette = 0;  // 0 ... 15; the upper two bits choose the symbol's colours
  int64_t NameIndex = 0;     // 0 ... 127
  std::string Name{};
  int64_t TargetFormation = 0;  // 0 ... 7
  bool OrderBit4 = false;       // keeps its chosen order; cleared, it chooses afresh
  OrderType Order = OrderType::Reserve;
  int64_t GeneralIndex = 0;          // 0 ... 255, in the side's generals
  data::General General{};           // a copy taken when the record was parsed
  int64_t SupplyLevel = 0;           // 0 ... 255
  int64_t Morale = 0;                // 0 ... 255
  uint8_t VariantBitmap = 0;         // bit v set: the unit is left out of variant v
  int64_t HalfDaysUntilAppear = 0;   // for a unit not yet in the game
  int64_t InvAppearProbability = 0;  // for a unit not yet in the game
  int64_t Fatigue = 0;               // 0 ... 255
  UnitCoords Objective{};            // for a unit in the game
  int64_t Index = 0;                 // position in its side's list

  // Appends the unit's 16-byte record.
  void Write(std::vector<uint8_t>& out) const;
  // Byte 0 of the record: the eight state flags.
  uint8_t StateByte() const;
  // Name, a blank, TypeName.
  std::string FullName() const;
  // In the game and either in contact with the enemy or seen by it.
  bool IsVisible() const;
  // Clears the state flags; the unit keeps its supply line (the state byte becomes 0).
  void ClearState();
  // The hex distance from the unit to its objective.
  int64_t Function15_distanceToObjective() const;
  // Every field, one per line, for diagnostics.
  std::string FullString() const;

  bool operator==(const Unit&) const = default;
};

// The units of both sides, one list per side.
struct Units {
  std::array<std::vector<Unit>, 2> sides;

  // The list of the side.
  std::vector<Unit>& operator[](Side side) { return sides[side.Index()]; }
  const std::vector<Unit>& operator[](Side side) const { return sides[side.Index()]; }

  // Appends 128 records: side 0's units, zero records up to 64, then side 1 the same way.
  void Write(std::vector<uint8_t>& out) const;

  // Queries over the units in the game (the others do not count).
  bool IsUnitOfSideAt(UnitCoords xy, Side side) const;
  bool IsUnitAt(UnitCoords xy) const;
  // A copy of the first unit of the side standing on xy, or none.
  std::optional<Unit> FindUnitOfSideAt(UnitCoords xy, Side side) const;
  // The same unit in its list, without a copy; null for none. Valid while the lists stay.
  const Unit* UnitOfSideAt(UnitCoords xy, Side side) const;
  // As FindUnitOfSideAt, side 0 first.
  std::optional<Unit> FindUnitAt(UnitCoords xy) const;
  // The side's units on xy or on one of its six neighbours.
  int64_t NeighbourUnitCount(UnitCoords xy, Side side) const;

  bool operator==(const Units&) const = default;
};

// Decodes one unit record with its side's word lists and generals. Any of the three may be
// absent (null); the fields they give then stay empty. A Type beyond the type names is an
// error; a name index beyond the names gives an empty Name; a general index beyond the
// generals prints a warning line and takes general 0.
Result<Unit> ParseUnit(std::span<const uint8_t, kUnitRecordSize> record,
                       const std::vector<std::string>* unitTypeNames,
                       const std::vector<std::string>* unitNames,
                       const std::vector<General>* generals);

// Reads 128 unit records from `data`, 64 per side. The last record may lack its final byte
// (the morale), which is then 100.
Result<Units> ParseUnits(ByteReader& data, const std::vector<std::string>& unitTypeNames,
                         const std::array<std::vector<std::string>, 2>& unitNames,
                         const Generals& generals);

// Reads and parses the units file `filename` of the disk: packed in a game with
// GameRules::packedFiles, otherwise after two bytes that are skipped.
Result<Units> ReadUnits(const atr::FileSystem& fsys, std::string_view filename, Game game,
                        const std::vector<std::string>& unitTypeNames,
                        const std::array<std::vector<std::string>, 2>& unitNames,
                        const Generals& generals);

}  // namespace halvorn::data

template <>
struct fmt::formatter<halvorn::data::OrderType> : fmt::formatter<std::string> {
  auto format(halvorn::data::OrderType order, fmt::format_context& ctx) const {
    return fmt::formatter<std::string>::format(ToString(order), ctx);
  }
};
