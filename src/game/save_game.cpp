#include <algorithm>

#include "base/fatal.h"
#include "base/saturate.h"
#include "game/game_state.h"
#include "game/save_file.h"

namespace halvorn::game {

namespace {

class RecordWriter {
 public:
  explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}
  void U8(int64_t value) { out_.push_back(SaturatedU8(value)); }
  void U16(int64_t value) { Word(SaturatedU16(value)); }
  void I16(int64_t value) { Word(static_cast<uint16_t>(SaturatedI16(value))); }
  template <typename Map>
  void Influence(const Map& map) {
    for (const auto& side : map) {
      for (const auto& column : side) {
        for (int64_t value : column) I16(value);
      }
    }
  }

 private:
  void Word(uint16_t value) {
    out_.push_back(static_cast<uint8_t>(value & 0xFF));
    out_.push_back(static_cast<uint8_t>(value >> 8));
  }
  std::vector<uint8_t>& out_;
};

// Reads the fixed-size state record; it holds exactly kStateRecordSize bytes, so no read fails.
class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t> bytes) : reader_(bytes) {}
  int64_t U8() { return *reader_.U8(); }
  int64_t U16() { return *reader_.U16(); }
  int64_t I16() { return static_cast<int16_t>(*reader_.U16()); }
  template <typename Map>
  void Influence(Map& map) {
    for (auto& side : map) {
      for (auto& column : side) {
        for (int64_t& value : column) value = I16();
      }
    }
  }

 private:
  ByteReader reader_;
};

}  // namespace

// Everything a save holds of the running game, read and checked before any of it is applied.
struct GameState::SavedGame {
  data::Units units;
  data::Cities cities;
  std::array<uint8_t, data::kRulesImageSize> rulesImage{};
  int64_t minute = 0, hour = 0, day = 0, month = 0, year = 0, daysElapsed = 0, weather = 0;
  bool isNight = false;
  uint8_t commanderFlags = 0;
  std::array<int64_t, 2> supplyLevels{}, menLost{}, tanksLost{}, citiesHeld{}, critical{};
  int64_t selectedVariant = 0, unitsUpdated = 0, numUnitsToUpdatePerTimeIncrement = 0;
  int64_t lastUpdatedUnit = 0, update = 0;
  ai::Map16 map0{}, map1{}, map3{};
  ai::Map4 map2_0{}, map2_1{};
  sim::FlashbackHistory flashback;
};

Result<void> GameState::Save(std::vector<uint8_t>& out) const {
  units->Write(out);
  if (auto written = data::WriteOwnerAndVictoryPoints(terrain->Cities, out); !written) {
    return written;
  }
  scenarioData->WriteFirst255Bytes(out);

  RecordWriter record(out);
  for (int64_t value : {minute, hour, day, month}) record.U8(value);
  record.U16(year);
  record.U8(daysElapsed);
  record.U8(weather);
  record.U8(isNight ? 1 : 0);
  record.U8(commanderFlags.Serialize());
  for (int64_t value : supplyLevels) record.U16(value);
  for (int64_t value : score.MenLost) record.U16(value);
  for (int64_t value : score.TanksLost) record.U16(value);
  // Captures can take a side's cities below zero: stored signed so the winner survives a load.
  for (int64_t value : score.CitiesHeld) record.I16(value);
  for (int64_t value : score.CriticalLocationsCaptured) record.U8(value);
  for (int64_t value : {selectedVariant, unitsUpdated, numUnitsToUpdatePerTimeIncrement,
                        ai.lastUpdatedUnit, ai.update}) {
    record.U8(value);
  }
  record.Influence(ai.map0);
  record.Influence(ai.map1);
  record.Influence(ai.map3);
  record.Influence(ai.map2_0);
  record.Influence(ai.map2_1);

  sim::WriteFlashbackHistory(flashback, out);
  return {};
}

Result<void> GameState::Load(ByteReader& reader) {
  auto saved = readSave(reader);
  if (!saved) return std::unexpected(saved.error());
  // The task may wait in the middle of a procedure with copies of units, a loop position or a
  // list of the old game: it ends (every exchange now answers stop) before anything is
  // replaced, and a new task goes on from the loaded counters.
  sync.Close();
  sync.Join();
  sync.Reopen();
  apply(std::move(*saved));
  if (taskStarted) Start();
  return {};
}

Result<GameState::SavedGame> GameState::readSave(ByteReader& reader) const {
  auto units =
      data::ParseUnits(reader, scenarioData->UnitTypes, scenarioData->UnitNames, *generals);
  if (!units) return std::unexpected(units.error());
  for (int64_t side = 0; side < 2; ++side) {
    for (const data::Unit& unit : (*units)[side]) {
      if (unit.IsInGame && !terrainTypes->AreCoordsValid(data::ToMapCoords(unit.XY))) {
        return Errorf("saved unit {} of side {} stands off the map at ({}, {})", unit.Index, side,
                      unit.XY.X, unit.XY.Y);
      }
    }
  }
  data::Cities cities = terrain->Cities;
  if (auto read = data::ReadOwnerAndVictoryPoints(cities, reader); !read) {
    return std::unexpected(read.error());
  }
  auto rulesImage = reader.Bytes(data::kRulesImageSize);
  if (!rulesImage) return std::unexpected(rulesImage.error());
  auto bytes = reader.Bytes(kStateRecordSize);
  if (!bytes) return std::unexpected(bytes.error());
  sim::FlashbackHistory history;
  if (auto read = sim::ReadFlashbackHistory(reader, history); !read) {
    return std::unexpected(read.error());
  }

  SavedGame s;
  s.units = std::move(*units);
  s.cities = std::move(cities);
  std::ranges::copy(*rulesImage, s.rulesImage.begin());
  s.flashback = std::move(history);
  RecordReader record(*bytes);
  s.minute = record.U8();
  s.hour = record.U8();
  s.day = record.U8();
  s.month = record.U8();
  if (s.minute >= 60 || s.hour >= 24 || s.day >= 30 || s.month >= 12) {
    return Errorf("saved clock {:02}:{:02} on day {} of month {} is not valid", s.hour, s.minute,
                  s.day, s.month);
  }
  s.year = record.U16();
  s.daysElapsed = record.U8();
  s.weather = record.U8();
  s.isNight = record.U8() != 0;
  const int64_t flags = record.U8();
  if (flags > 0x3F) return Errorf("saved commander flags {:#04x} are not valid", flags);
  s.commanderFlags = static_cast<uint8_t>(flags);
  for (auto& value : s.supplyLevels) value = record.U16();
  for (auto& value : s.menLost) value = record.U16();
  for (auto& value : s.tanksLost) value = record.U16();
  for (auto& value : s.citiesHeld) value = record.I16();
  for (auto& value : s.critical) value = record.U8();
  s.selectedVariant = record.U8();
  s.unitsUpdated = record.U8();
  s.numUnitsToUpdatePerTimeIncrement = record.U8();
  s.lastUpdatedUnit = record.U8();
  s.update = record.U8();
  if (s.selectedVariant >= static_cast<int64_t>(variants.size())) {
    return Errorf("saved variant {} is not one of the scenario's {} variants", s.selectedVariant,
                  variants.size());
  }
  if (s.lastUpdatedUnit >= 128 || s.update > 3) {
    return Errorf("saved opponent state {} {} is not valid", s.lastUpdatedUnit, s.update);
  }
  record.Influence(s.map0);
  record.Influence(s.map1);
  record.Influence(s.map3);
  record.Influence(s.map2_0);
  record.Influence(s.map2_1);
  return s;
}

// Writes the saved records into the storage the game already has: the unit lists and the
// cities keep their sizes and addresses, and the rules change only in their numbers, so that
// every reference into them (the opponent's, the interface's) stays valid.
void GameState::apply(SavedGame&& saved) {
  for (int64_t side = 0; side < 2; ++side) {
    std::vector<data::Unit>& list = (*units)[side];
    if (list.size() != saved.units[side].size()) {
      Fatalf("side {} has {} units, a save {}", side, list.size(), saved.units[side].size());
    }
    std::ranges::move(saved.units[side], list.begin());
  }
  for (size_t i = 0; i < terrain->Cities.size(); ++i) {
    terrain->Cities[i].Owner = saved.cities[i].Owner;
    terrain->Cities[i].VictoryPoints = saved.cities[i].VictoryPoints;
  }
  scenarioData->ApplyFirst255Bytes(saved.rulesImage);
  minute = saved.minute;
  hour = saved.hour;
  day = saved.day;
  month = saved.month;
  year = saved.year;
  daysElapsed = saved.daysElapsed;
  weather = saved.weather;
  isNight = saved.isNight;
  commanderFlags.Deserialize(saved.commanderFlags);
  supplyLevels = saved.supplyLevels;
  score.MenLost = saved.menLost;
  score.TanksLost = saved.tanksLost;
  score.CitiesHeld = saved.citiesHeld;
  score.CriticalLocationsCaptured = saved.critical;
  selectedVariant = saved.selectedVariant;
  score.Variant = SelectedVariant();
  unitsUpdated = saved.unitsUpdated;
  numUnitsToUpdatePerTimeIncrement = saved.numUnitsToUpdatePerTimeIncrement;
  ai.lastUpdatedUnit = saved.lastUpdatedUnit;
  ai.update = saved.update;
  ai.map0 = saved.map0;
  ai.map1 = saved.map1;
  ai.map3 = saved.map3;
  ai.map2_0 = saved.map2_0;
  ai.map2_1 = saved.map2_1;
  flashback = std::move(saved.flashback);
  begun = true;
  // A save holds no unit flags: the caller shows the loaded units when it goes on.
  terrainTypes->ClearUnitFlags();
  allUnitsHidden = true;
}

}  // namespace halvorn::game
