#include <algorithm>
#include <optional>

#include "base/fatal.h"
#include "base/saturate.h"
#include "data/play_checks.h"
#include "game/game_state.h"
#include "game/save_file.h"

namespace halvorn::game {

namespace {

using record::Below;

constexpr int64_t kNoSideByte = record::OptionalSide::kNoSideByte;

// The side a checked byte of an optional side names; any other number is none.
std::optional<data::Side> SideOrNone(int64_t value) {
  auto side = data::Side::FromNumber(value);
  return side ? std::optional(*side) : std::nullopt;
}

// Appends the fields of a game to a save.
class RecordWriter {
 public:
  explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}
  void U8(int64_t value, Below = {}) { out_.push_back(SaturatedU8(value)); }
  void U16(int64_t value) { word(SaturatedU16(value)); }
  void I16(int64_t value) { word(static_cast<uint16_t>(SaturatedI16(value))); }
  void Bool(bool value) { U8(value ? 1 : 0); }
  void OptionalSide(const std::optional<data::Side>& side, Below = {}) {
    U8(side ? static_cast<int64_t>(side->Index()) : kNoSideByte);
  }
  void Flags(const sim::CommanderFlags& flags) { U8(flags.Serialize()); }

 private:
  void word(uint16_t value) {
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

 private:
  ByteReader reader_;
};

// Walks a saved state record and checks each field's range against the game it would be
// loaded into, changing nothing; keeps the first error.
class RecordChecker {
 public:
  explicit RecordChecker(std::span<const uint8_t> record) : record_(record) {}
  void U8(const int64_t&, Below range = {}) {
    const int64_t value = record_.U8();
    if (value >= range.limit) {
      fail(
          Errorf("saved {} {} is not valid (it must be below {})", range.what, value, range.limit));
    }
  }
  void U16(const int64_t&) { record_.U16(); }
  void I16(const int64_t&) { record_.I16(); }
  void Bool(const bool&) { record_.U8(); }
  void OptionalSide(const std::optional<data::Side>&, Below range) { U8(kNoSideByte, range); }
  // Six flags, one bit each.
  void Flags(const sim::CommanderFlags&) {
    const int64_t value = record_.U8();
    if (value > 0x3F) fail(Errorf("saved commander flags {:#04x} are not valid", value));
  }
  const Result<void>& Checked() const { return checked_; }

 private:
  void fail(std::unexpected<Error> error) {
    if (checked_) checked_ = std::move(error);
  }
  RecordReader record_;
  Result<void> checked_;
};

// Reads a checked state record into the game's own members.
class RecordApplier {
 public:
  explicit RecordApplier(std::span<const uint8_t> record) : record_(record) {}
  void U8(int64_t& field, Below = {}) { field = record_.U8(); }
  void U16(int64_t& field) { field = record_.U16(); }
  void I16(int64_t& field) { field = record_.I16(); }
  void Bool(bool& field) { field = record_.U8() != 0; }
  void OptionalSide(std::optional<data::Side>& field, Below = {}) {
    field = SideOrNone(record_.U8());
  }
  void Flags(sim::CommanderFlags& flags) { flags.Deserialize(static_cast<uint8_t>(record_.U8())); }

 private:
  RecordReader record_;
};

}  // namespace

// Everything a save holds of the running game, read and checked before any of it is applied.
struct GameState::SavedGame {
  data::Units units;
  data::Cities cities;
  std::array<uint8_t, data::kRulesImageSize> rulesImage{};
  std::array<uint8_t, kStateRecordSize> stateRecord{};
  sim::FlashbackHistory flashback;
};

int64_t GameState::variantCount(const GameState& game) {
  return static_cast<int64_t>(game.variants.size());
}

Result<void> GameState::Save(std::vector<uint8_t>& out) const {
  units->Write(out);
  if (auto written = data::WriteOwnerAndVictoryPoints(terrain->Cities, out); !written) {
    return written;
  }
  scenarioData->WriteFirst255Bytes(out);

  const size_t recordStart = out.size();
  RecordWriter writer(out);
  record::Walk(kStateRecordFields, *this, writer);
  // A load reads the record as exactly this many bytes.
  if (out.size() - recordStart != kStateRecordSize) {
    Fatalf("the state record took {} bytes, not {}", out.size() - recordStart, kStateRecordSize);
  }

  sim::WriteFlashbackHistory(flashback, out);
  return {};
}

Result<void> GameState::Load(ByteReader& reader) {
  auto saved = TRY(readSave(reader));
  // The task may wait in the middle of a procedure with copies of units, a loop position or a
  // list of the old game: it ends (every exchange now answers stop) before anything is
  // replaced, and a new task goes on from the loaded counters.
  sync.Close();
  sync.Join();
  sync.Reopen();
  apply(std::move(saved));
  if (taskStarted) Start();
  return {};
}

Result<void> GameState::Check(ByteReader& reader) const {
  TRY(readSave(reader));
  return {};
}

Result<GameState::SavedGame> GameState::readSave(ByteReader& reader) const {
  auto savedUnits =
      TRY(data::ParseUnits(reader, scenarioData->UnitTypes, scenarioData->UnitNames, *generals));
  if (auto placed = data::CheckUnitsOnMap(savedUnits, *terrainTypes); !placed) {
    return Errorf("saved {}", placed.error());
  }
  data::Cities cities = terrain->Cities;
  TRY(data::ReadOwnerAndVictoryPoints(cities, reader));
  auto rulesImage = TRY(reader.Bytes(data::kRulesImageSize));
  data::Data rules = *scenarioData;
  rules.ApplyFirst255Bytes(rulesImage.first<data::kRulesImageSize>());
  if (auto checked = data::CheckRulesForPlay(rules); !checked) {
    return Errorf("saved rules image refused ({})", checked.error());
  }
  auto record = TRY(reader.Bytes(kStateRecordSize));
  sim::FlashbackHistory history;
  TRY(sim::ReadFlashbackHistory(reader, history));

  RecordChecker checker(record);
  record::Walk(kStateRecordFields, *this, checker);
  TRY(checker.Checked());

  SavedGame s;
  s.units = std::move(savedUnits);
  s.cities = std::move(cities);
  std::ranges::copy(rulesImage, s.rulesImage.begin());
  std::ranges::copy(record, s.stateRecord.begin());
  s.flashback = std::move(history);
  return s;
}

// Writes the saved records into the storage the game already has: the unit lists and the
// cities keep their sizes and addresses, and the rules change only in their numbers, so that
// every reference into them (the opponent's, the interface's) stays valid.
void GameState::apply(SavedGame&& saved) {
  for (data::Side side : data::kSides) {
    std::vector<data::Unit>& list = (*units)[side];
    if (list.size() != saved.units[side].size()) {
      Fatalf("side {} has {} units, a save {}", side, list.size(), saved.units[side].size());
    }
    std::ranges::move(saved.units[side], list.begin());
  }
  ai.places.Sync();
  for (size_t i = 0; i < terrain->Cities.size(); ++i) {
    terrain->Cities[i].Owner = saved.cities[i].Owner;
    terrain->Cities[i].VictoryPoints = saved.cities[i].VictoryPoints;
  }
  RecordApplier applier(saved.stateRecord);
  record::Walk(kStateRecordFields, *this, applier);
  // The image holds the rules bytes it covers as they stood, patches included; the patches
  // give the rest.
  patchRulesUpToToday();
  scenarioData->ApplyFirst255Bytes(saved.rulesImage);
  score.Variant = SelectedVariant();
  flashback = std::move(saved.flashback);
  begun = true;
  midProcedure = flagsAwaitSideSwitch = false;
  // A save holds no unit flags: at a resumable point they are those drawn from the records.
  allUnitsHidden = false;
  redrawUnitFlags();
}

}  // namespace halvorn::game
