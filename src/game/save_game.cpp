#include "base/saturate.h"
#include "game/game_state.h"

namespace halvorn::game {

namespace {

constexpr size_t kStateRecordSize = 3233;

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
  auto loadedUnits =
      data::ParseUnits(reader, scenarioData->UnitTypes, scenarioData->UnitNames, *generals);
  if (!loadedUnits) return std::unexpected(loadedUnits.error());
  for (int64_t side = 0; side < 2; ++side) {
    for (const data::Unit& unit : (*loadedUnits)[side]) {
      if (unit.IsInGame && !terrainTypes->AreCoordsValid(data::ToMapCoords(unit.XY))) {
        return Errorf("saved unit {} of side {} stands off the map at ({}, {})", unit.Index, side,
                      unit.XY.X, unit.XY.Y);
      }
    }
  }
  data::Cities cities = terrain->Cities;
  if (auto read = data::ReadOwnerAndVictoryPoints(cities, reader); !read) return read;
  data::Data rules = *scenarioData;
  if (auto read = rules.ReadFirst255Bytes(reader); !read) return read;
  auto bytes = reader.Bytes(kStateRecordSize);
  if (!bytes) return std::unexpected(bytes.error());
  sim::FlashbackHistory history;
  if (auto read = sim::ReadFlashbackHistory(reader, history); !read) return read;

  RecordReader record(*bytes);
  const int64_t loadedMinute = record.U8(), loadedHour = record.U8(), loadedDay = record.U8(),
                loadedMonth = record.U8();
  if (loadedMinute >= 60 || loadedHour >= 24 || loadedDay >= 30 || loadedMonth >= 12) {
    return Errorf("saved clock {:02}:{:02} on day {} of month {} is not valid", loadedHour,
                  loadedMinute, loadedDay, loadedMonth);
  }
  const int64_t loadedYear = record.U16(), loadedDaysElapsed = record.U8(),
                loadedWeather = record.U8();
  const bool loadedNight = record.U8() != 0;
  const int64_t flagsByte = record.U8();
  if (flagsByte > 0x3F) return Errorf("saved commander flags {:#04x} are not valid", flagsByte);
  std::array<int64_t, 2> loadedSupply, menLost, tanksLost, citiesHeld, critical;
  for (auto& value : loadedSupply) value = record.U16();
  for (auto& value : menLost) value = record.U16();
  for (auto& value : tanksLost) value = record.U16();
  for (auto& value : citiesHeld) value = record.I16();
  for (auto& value : critical) value = record.U8();
  const int64_t loadedVariant = record.U8(), loadedUnitsUpdated = record.U8(),
                loadedUnitsPerIncrement = record.U8(), loadedLastUnit = record.U8(),
                loadedUpdate = record.U8();
  if (loadedVariant >= static_cast<int64_t>(variants.size())) {
    return Errorf("saved variant {} is not one of the scenario's {} variants", loadedVariant,
                  variants.size());
  }
  if (loadedLastUnit >= 128 || loadedUpdate > 3) {
    return Errorf("saved opponent state {} {} is not valid", loadedLastUnit, loadedUpdate);
  }

  // Everything was read and checked: only now does the running game change.
  *units = std::move(*loadedUnits);
  terrain->Cities = std::move(cities);
  *scenarioData = std::move(rules);
  minute = loadedMinute;
  hour = loadedHour;
  day = loadedDay;
  month = loadedMonth;
  year = loadedYear;
  daysElapsed = loadedDaysElapsed;
  weather = loadedWeather;
  isNight = loadedNight;
  commanderFlags.Deserialize(static_cast<uint8_t>(flagsByte));
  supplyLevels = loadedSupply;
  score.MenLost = menLost;
  score.TanksLost = tanksLost;
  score.CitiesHeld = citiesHeld;
  score.CriticalLocationsCaptured = critical;
  selectedVariant = loadedVariant;
  score.variant = SelectedVariant();
  unitsUpdated = loadedUnitsUpdated;
  numUnitsToUpdatePerTimeIncrement = loadedUnitsPerIncrement;
  ai.lastUpdatedUnit = loadedLastUnit;
  ai.update = loadedUpdate;
  record.Influence(ai.map0);
  record.Influence(ai.map1);
  record.Influence(ai.map3);
  record.Influence(ai.map2_0);
  record.Influence(ai.map2_1);
  flashback = std::move(history);
  return {};
}

}  // namespace halvorn::game
