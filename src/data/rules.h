#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atr/file_system.h"
#include "base/byte_reader.h"
#include "base/result.h"

namespace halvorn::data {

// The number of rules bytes at the start of a .DTA file that UpdateData decodes.
inline constexpr int64_t kRulesByteCount = 383;
// The rules bytes that a save file holds: 0 ... 254.
inline constexpr size_t kRulesImageSize = 255;

// A day-by-day patch of one rules byte: on day `Day` the rules byte at `Offset` becomes
// `Value`.
struct DataUpdate {
  int64_t Day = 0;
  int64_t Offset = 0;
  uint8_t Value = 0;

  bool operator==(const DataUpdate&) const = default;
};

// A scenario's rules (its .DTA file): the numbers that tune the simulation and the computer
// opponent, per unit type (16 entries, indexed by a unit's Type), per terrain type (8), per
// formation (8) and per side (2), the day-by-day patches, the palettes and the word lists.
// Fields named after a byte offset hold rules whose role the file leaves open; their users
// give them their meaning.
struct Data {
  template <size_t N>
  using Numbers = std::array<int64_t, N>;
  template <size_t N>
  using Flags = std::array<bool, N>;
  using Words = std::vector<std::string>;

  Numbers<16> Data0Low{}, Data0High{}, Data16Low{}, Data16High{}, Data32{};
  Flags<16> Data32_8{}, Data32_32{}, Data32_64{}, Data32_128{};
  Numbers<16> AttackRange{};
  Numbers<16> UnitScores{};
  Numbers<16> RecoveryRate{};
  std::array<uint8_t, 16> UnitMask{};
  // The bits of UnitMask, one flag per bit. UnitMask0: in the third game, the type neither
  // marches far nor chooses an order of its own. UnitMask1: in the third game, the type does
  // not give way when attacked. UnitMask2: weather does not slow the type. UnitMask4: the type
  // counts for nothing in the opponent's influence maps. UnitMask5: in the third game, a type
  // that moves straight to its objective stands still out of its march formation. UnitMask7:
  // the type does not slow the enemies next to it.
  Flags<16> UnitMask0{}, UnitMask1{}, UnitMask2{}, UnitUsesSupplies{}, UnitMask4{}, UnitMask5{},
      UnitCanMove{}, UnitMask7{};
  Numbers<8> TerrainMenAttack{}, TerrainTankAttack{}, TerrainMenDefence{}, TerrainTankDefence{};
  Numbers<8> FormationMenAttack{}, FormationTankAttack{}, FormationMenDefence{},
      FormationTankDefence{};
  int64_t MinSupplyType = 0;
  int64_t HexSizeInMiles = 0;  // miles per map tile
  int64_t Data162 = 0;         // the supplies an attack costs the attacker
  int64_t Data163 = 0;  // the supplies an attack costs the defender; also part of a day's use
  int64_t MaxResupplyAmount = 0;
  int64_t MaxSupplyTransportCost = 0;
  int64_t AvgDailySupplyUse = 0;
  int64_t Data167 = 0;  // eighths of its strength a defender out of supplies keeps
  int64_t MinutesPerTick = 0;
  int64_t UnitUpdatesPerTimeIncrement = 0;
  int64_t MenMultiplier = 0;  // shown men = count x MenMultiplier
  int64_t TanksMultiplier = 0;
  int64_t Data173 = 0;  // the fatigue a step of movement adds
  int64_t Data174 = 0;  // third game: a city held scores 6 / (Data174 + 1)
  int64_t Data175 = 0;  // third game: a moving unit is seen when a draw below this is 8 or more
  // The formation a unit takes, indexed by its order, then a column: 0 while it marches, 1 once
  // it stands (at its objective, or holding next to an enemy), 2 for an attack.
  std::array<Numbers<4>, 4> Data176{};
  Numbers<8> Data192{};
  Numbers<16> Data200Low{};
  Numbers<16> UnitResupplyPerType{};
  // Row 0 for a change towards a higher formation number, row 1 towards a lower one.
  std::array<Numbers<8>, 2> FormationChangeSpeed{};
  Numbers<2> ResupplyRate{}, MenReplacementRate{}, TankReplacementRate{};
  Numbers<2> SideColor{};  // a hue 0 ... 15 per side
  Numbers<2> Data252{};
  std::array<Numbers<16>, 8> MoveSpeedPerTerrainTypeAndUnit{};  // terrain type, unit type
  std::array<uint8_t, 16> PossibleWeather{};                    // four per quarter of the year
  std::array<uint8_t, 8> DaytimePalette{};
  std::array<uint8_t, 8> NightPalette{};
  Numbers<16> MenCountLimit{}, TankCountLimit{};
  std::array<DataUpdate, 21> DataUpdates{};
  Words UnitTypes, Strings1, Formations, Experience, Strings4, Equipments;
  std::array<Words, 2> UnitNames;  // per side, indexed by a unit's NameIndex
  Words Strings7, Strings9, Months, Sides, Weather, Colors;

  // Decodes one rules byte at `offset` (0 ... 382) into the fields stored there; offsets that
  // store nothing, and any offset outside the rules bytes, change nothing.
  void UpdateData(int64_t offset, uint8_t value);

  // Appends the 255-byte image of rules bytes 0 ... 254 that, read back with
  // ReadFirst255Bytes, restores the fields stored there.
  void WriteFirst255Bytes(std::vector<uint8_t>& out) const;

  // Reads 255 bytes and decodes them as rules bytes 0 ... 254. A short read returns the
  // reader's error and changes nothing.
  Result<void> ReadFirst255Bytes(ByteReader& reader);
  // Decodes an image of rules bytes 0 ... 254 in place: only numbers change, never a list.
  void ApplyFirst255Bytes(std::span<const uint8_t, kRulesImageSize> image);

  bool operator==(const Data&) const = default;
};

// Parses the bytes of a .DTA file.
Result<Data> ParseData(std::span<const uint8_t> data);

// Reads and parses the rules file `filename` of the disk.
Result<Data> ReadData(const atr::FileSystem& fsys, std::string_view filename);

}  // namespace halvorn::data
