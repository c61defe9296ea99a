#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ai/ai.h"
#include "base/byte_reader.h"
#include "base/random.h"
#include "base/result.h"
#include "data/game_data.h"
#include "sim/flashback.h"
#include "sim/message_sync.h"
#include "sim/options.h"
#include "sim/score.h"

namespace halvorn::game {

// The running game: clock, weather, supply pools, score, the computer opponent, and the
// loaded records of the scenario, which it shares with the interface and changes in place.
// The simulation task (Run) calls Init once and then Update until it returns false. The
// computer opponent and the score refer to the state's own members, so a game state never
// moves.
//
// Who owns the records: the simulation task, while it runs. The interface reads them only
// while the task waits in the rendezvous, and changes them only through this class, which
// keeps every change in force:
// - A unit's update and a unit's resupply take copies of units and write them back after
//   rendezvous of their own. Orders the player gives meanwhile (GiveOrders) change the stored
//   record at once and are kept until the procedure ends: each write-back makes them again,
//   so the player's order is the last word.
// - Hiding and showing the units meanwhile redraws the unit flags from the stored records,
//   which lag behind the copies; once the procedure has written its copies back, the flags
//   are drawn again from the records.
// - A load ends the simulation task first (its copies, loop positions and lists belong to
//   the old game), replaces the whole game and starts a new task, which goes on from the
//   loaded counters.
// The commander flags are never copied: a side switch is in force at once.
class GameState {
 public:
  // Starts a game of the scenario and variant with the given numbers, both of which must be
  // valid: sets the clock, leaves out the variant's units and cities, applies the play balance
  // to morale, lets units standing on enemy cities take them and shows the visible units.
  GameState(Random& generator, data::GameData& gameData, data::ScenarioData& scenario,
            int64_t scenarioNum, int64_t variantNum, sim::Options& chosenOptions,
            sim::MessageSync& rendezvous);
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // Starts the simulation task (Run) on the rendezvous.
  void Start();
  // The simulation task: waits for the interface's first answer (stop ends it before the game
  // begins), runs Init unless the game has begun (a loaded game goes straight on), then Update
  // until the game ends or the interface answers stop. When it ends it closes the rendezvous,
  // so that an interface asking for the next message learns at once that none will come.
  void Run();
  // False means stop.
  bool Init();
  // One tick: the unit updates, the clock, the periodic events and, at 18:00, the end test.
  // False when the game has ended or the interface asked to stop.
  bool Update();

  // The player's orders for the unit of the same side and index: its order, objective and
  // local command become those of `orders`; nothing else of it changes.
  void GiveOrders(const data::Unit& orders);
  void SwitchSides();
  bool IsUnitVisible(const data::Unit& unit) const;
  void HideAllUnits();
  void ShowAllVisibleUnits();

  int64_t Minute() const { return minute; }
  int64_t Hour() const { return hour; }
  int64_t Day() const { return day; }           // 0-based
  int64_t MonthIndex() const { return month; }  // 0-based
  int64_t Year() const { return year; }
  bool IsNight() const { return isNight; }
  int64_t DaysElapsed() const { return daysElapsed; }
  std::string_view Month() const;
  std::string_view Weather() const;
  int64_t MenLost(int64_t side) const;
  int64_t TanksLost(int64_t side) const;
  int64_t CitiesHeld(int64_t side) const;
  const std::array<int64_t, 2>& SupplyLevels() const { return supplyLevels; }
  const data::Units& Units() const { return *units; }
  const sim::FlashbackHistory& Flashback() const { return flashback; }
  data::TerrainTypeMap& TerrainTypeMap() { return *terrainTypes; }
  sim::CommanderFlags& CommanderFlags() { return commanderFlags; }
  const sim::CommanderFlags& CommanderFlags() const { return commanderFlags; }
  const sim::Score& Score() const { return score; }
  // The computer opponent's cycle position and influence maps, as a save holds them.
  const ai::AI& Opponent() const { return ai; }
  const data::Variant& SelectedVariant() const;
  sim::WinningSide WinningSideAndAdvantage() const;
  sim::FinalResult FinalResults(int64_t playerSide) const;

  // Appends the units, cities, the rules image, the state record and the flashback history.
  Result<void> Save(std::vector<uint8_t>& out) const;
  // Reads what Save wrote into the game. Everything is read and checked first; on any error
  // the game is exactly as before. Otherwise a running simulation task is ended, the loaded
  // records replace the game's (in the storage it already has), and a task that had been
  // started is started afresh on the loaded game. The loaded units are hidden (a save holds no
  // unit flags): ShowAllVisibleUnits shows them before the game goes on.
  Result<void> Load(ByteReader& reader);

 private:
  // Marks a procedure that may hold copies of units across a rendezvous, for as long as it
  // lives; see the class comment.
  class HoldingCopies {
   public:
    explicit HoldingCopies(GameState& game) : game_(game) { game_.holdingCopies = true; }
    ~HoldingCopies() { game_.copiesWrittenBack(); }
    HoldingCopies(const HoldingCopies&) = delete;
    HoldingCopies& operator=(const HoldingCopies&) = delete;

   private:
    GameState& game_;
  };
  // The end of a procedure that held copies: forgets the player's orders kept for it, and
  // draws the unit flags again if the interface redrew them meanwhile.
  void copiesWrittenBack();
  // Clears every unit flag and, unless the units are hidden, shows the visible units.
  void redrawUnitFlags();

  struct SavedGame;
  // Visits the state record's fields in file order, `io` writing, checking or applying them;
  // `Self` is const wherever `io` only reads the game.
  template <class Self, class Io>
  static void stateRecordFields(Self& game, Io& io);
  Result<SavedGame> readSave(ByteReader& reader) const;
  void apply(SavedGame&& saved);
  bool everyHour();
  bool every12Hours();
  bool everyDay();
  bool isGameOver() const;
  void updateNight();
  int64_t variantBit(int64_t variantNum) const;

  Random& rand;
  data::Game game;
  int64_t minute = 0;
  int64_t hour = 0;
  int64_t day = 0;
  int64_t month = 0;
  int64_t year = 0;
  int64_t daysElapsed = 0;
  int64_t weather = 0;
  bool isNight = false;
  std::array<int64_t, 2> supplyLevels = {};
  sim::CommanderFlags commanderFlags;
  int64_t unitsUpdated = 0;
  int64_t numUnitsToUpdatePerTimeIncrement = 0;
  sim::FlashbackHistory flashback;
  sim::Score score;
  ai::AI ai;
  data::Data* scenarioData;
  data::Terrain* terrain;
  data::TerrainTypeMap* terrainTypes;
  data::Units* units;
  const data::Generals* generals;
  std::vector<data::Variant> variants;
  int64_t selectedVariant = 0;
  sim::Options& options;
  sim::MessageSync& sync;
  bool allUnitsHidden = false;
  bool begun = false;                  // Init ran, or a save was loaded
  bool taskStarted = false;            // a simulation task has run
  bool holdingCopies = false;          // a procedure holding copies of units is under way
  bool flagsRedrawnMeanwhile = false;  // the interface redrew the unit flags during it
};

}  // namespace halvorn::game
