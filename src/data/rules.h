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
#include "data/side.h"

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
// Where each field lies in the file, and how it is coded there, is in data/rules_layout.h.
// Fields named after their byte offset (and the word lists named after their segment) keep
// those names, which rules.txt uses too; the comment at each says what the code does with it.
struct Data {
  template <size_t N>
  using Numbers = std::array<int64_t, N>;
  template <size_t N>
  using Flags = std::array<bool, N>;
  using Words = std::vector<std::string>;

  // -8 ... 7: how firmly the type holds. A defender gives way when the combat's outcome +
  // its fatigue / 4 - 2 x Data0Low exceeds 36 (ai/combat.cpp); a unit in contact gives up its
  // cell when its hold ratio + its general's Data2High + Data0Low is below -9
  // (ai/order_choice.cpp).
  Numbers<16> Data0Low{};
  // -8 ... 7: how eagerly the type attacks: added to the attack ratio of the opponent's
  // order choice (ai/order_choice.cpp); 16 x Data0High + morale weighs a unit's strength when
  // it chooses whom to attack (ai/objective_choice.cpp).
  Numbers<16> Data0High{};
  // 0 ... 15: the weight of the type's tanks in defence: in combat's defence score
  // (ai/combat.cpp) and in the enemy's hold weighed when choosing whom to attack
  // (ai/objective_choice.cpp).
  Numbers<16> Data16Low{};
  // 0 ... 15: the weight of the type's tanks in attack: in combat's attack score
  // (ai/combat.cpp) and in the strength weighed when choosing whom to attack
  // (ai/objective_choice.cpp).
  Numbers<16> Data16High{};
  // The whole byte that AttackRange and the four flags below are decoded from. The code reads
  // only those; the byte is kept to be written back whole (the rules image, mkdisk).
  Numbers<16> Data32{};
  // Bit 3. In every game a long-range attack of the type is not made in weather above 3
  // (ai/combat.cpp). In the first two games it also marks the type weather-bound: its
  // long-range attacks weaken with the weather (ai/combat.cpp), and it takes up no
  // long-range target in weather 2 or worse (ai/objective_choice.cpp).
  Flags<16> Data32_8{};
  // Bit 5: in the third game the weather-bound mark, in place of Data32_8's: the type's
  // long-range attacks weaken with the weather and are given up in weather above 3, and it
  // takes up no long-range target in weather 2 or worse (same files).
  Flags<16> Data32_32{};
  // Bit 6: the type moves straight to its objective (ai/movement.cpp); in the third game only
  // in formation 0, and out of it a type with UnitMask5 stands still.
  Flags<16> Data32_64{};
  // Bit 7: the type's long-range attacks cost the attacker nothing: no losses, no change of
  // morale, no halt on strong resistance, and the defender is not marked as under attack
  // (ai/combat.cpp).
  Flags<16> Data32_128{};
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
  // Per formation: a moving unit's speed in eighths, by the formation it is in
  // (ai/movement.cpp).
  Numbers<8> Data192{};
  // 0 ... 7: a unit of the type held next to an enemy that slows it (State4) moves at
  // Data200Low eighths of its speed (ai/movement.cpp); below 3, a unit of the type with an
  // enemy next to it chooses whom to attack only among the hexes next to it
  // (ai/objective_choice.cpp).
  Numbers<16> Data200Low{};
  Numbers<16> UnitResupplyPerType{};
  // Row 0 for a change towards a higher formation number, row 1 towards a lower one.
  std::array<Numbers<8>, 2> FormationChangeSpeed{};
  Numbers<2> ResupplyRate{}, MenReplacementRate{}, TankReplacementRate{};
  Numbers<2> SideColor{};  // a hue 0 ... 15 per side
  // Per side: an updated unit of the side is no longer seen by the enemy with a chance of 1
  // in Data252 (always for 0 or 1; ai/unit_update.cpp).
  Numbers<2> Data252{};
  std::array<Numbers<16>, 8> MoveSpeedPerTerrainTypeAndUnit{};  // terrain type, unit type
  std::array<uint8_t, 16> PossibleWeather{};                    // four per quarter of the year
  std::array<uint8_t, 8> DaytimePalette{};
  std::array<uint8_t, 8> NightPalette{};
  Numbers<16> MenCountLimit{}, TankCountLimit{};
  std::array<DataUpdate, 21> DataUpdates{};
  // The word lists, in the order of the file's segments. Strings1, Strings4, Strings7 and
  // Strings9 (segments 1, 4, 7 and 9) are read from the disk and kept, and mkdisk writes them,
  // but nothing in the game uses them.
  Words UnitTypes, Strings1, Formations, Experience, Strings4, Equipments;
  std::array<Words, 2> UnitNames;  // per side, indexed by a unit's NameIndex
  Words Strings7, Strings9, Months, Sides, Weather, Colors;

  // The side's name in Sides (empty when the list lacks it).
  std::string_view SideName(Side side) const;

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
