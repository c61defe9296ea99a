#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "ai/ai.h"
#include "base/byte_reader.h"
#include "base/random.h"
#include "base/result.h"
#include "data/game_data.h"
#include "game/state_record.h"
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
// The simulation owns the game. The interface reads the records only while the task waits in
// the rendezvous, and its actions reach the game as requests that the task carries out at
// points it chooses:
// - Orders and objectives change the stored record at once. A unit's update and a unit's
//   resupply take copies of units and write them back after rendezvous of their own; orders
//   given meanwhile are kept until the procedure ends and made again by each write-back, so the
//   player's order is the last word.
// - Hiding and showing the units is the interface's view alone: the unit flags of the
//   terrain-type map belong to the game, which the opponent's searches read.
// - A side switch is in force at once; the unit flags are drawn anew for it at the next
//   resumable point.
// - Saves are taken at resumable points (IsResumable): where the task waits right before the
//   next unit update, with nothing of the game outside the records a save holds (the unit
//   flags there are exactly those drawn afresh from the records). These are the hand-overs of
//   a unit update's message, of Initialized, and of a tick's TimeChanged when no periodic
//   event follows it; a loaded game waits at one too. A save elsewhere would lose the rest of
//   the procedure under way, so the interface first takes the messages up to the next
//   resumable point. Such a save, loaded, goes on exactly as the game did, but for the random
//   generator, which a save does not hold.
// - A stop (the answer false, or a closed rendezvous) ends the task at once, at whatever
//   hand-over it waits: after it, the task changes no record.
// - A load ends the task first (its copies, loop positions and lists belong to the old game),
//   replaces the whole game and starts a new task, which goes on from the loaded counters.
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
  [[nodiscard]] bool Init();
  // One tick: the unit updates, the clock, the periodic events and, at 18:00, the end test.
  // False when the game has ended or the interface asked to stop.
  [[nodiscard]] bool Update();
  // The task waits at a resumable point (see the class comment), or is yet to start on a
  // loaded game: a save taken now goes on exactly as this game does.
  bool IsResumable() const { return begun && !midProcedure; }

  // The player's orders for the unit of the same side and index: its order, objective and
  // local command become those of `orders`; nothing else of it changes.
  void GiveOrders(const data::Unit& orders);
  // Swaps the commander flags of the two sides; the unit flags follow at the next resumable
  // point.
  void SwitchSides();
  bool IsUnitVisible(const data::Unit& unit) const;

  int64_t Minute() const { return minute; }
  int64_t Hour() const { return hour; }
  int64_t Day() const { return day; }           // 0-based
  int64_t MonthIndex() const { return month; }  // 0-based
  int64_t Year() const { return year; }
  bool IsNight() const { return isNight; }
  int64_t DaysElapsed() const { return daysElapsed; }
  std::string_view Month() const;
  std::string_view Weather() const;
  int64_t MenLost(data::Side side) const;
  int64_t TanksLost(data::Side side) const;
  int64_t CitiesHeld(data::Side side) const;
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
  sim::FinalResult FinalResults(data::Side playerSide) const;

  // Appends the units, cities, the rules image, the state record and the flashback history.
  Result<void> Save(std::vector<uint8_t>& out) const;
  // Reads what Save wrote into the game. Everything is read and checked first; on any error
  // the game is exactly as before. Otherwise a running simulation task is ended, the loaded
  // records replace the game's (in the storage it already has), the rules get the day-by-day
  // patches up to the loaded day (those beyond the rules image included), the unit flags are
  // drawn from the loaded units, and a task that had been started is started afresh on the
  // loaded game.
  Result<void> Load(ByteReader& reader);
  // Reads and checks what Save wrote as Load does, changing nothing.
  Result<void> Check(ByteReader& reader) const;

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
  // The end of a procedure that held copies: forgets the player's orders kept for it.
  void copiesWrittenBack();
  // The unit flags, the simulation's own: the supply distribution hides them all.
  void HideAllUnits();
  void ShowAllVisibleUnits();
  // Clears every unit flag and, unless the units are hidden, shows the visible units.
  void redrawUnitFlags();
  // Hands a message over and waits for the answer; false means stop. `resumable`: the task
  // goes straight on to the next unit update after it, so the interface may save meanwhile;
  // a side switch waiting for its unit flags gets them first.
  [[nodiscard]] bool handOver(sim::Message message, bool resumable = false);
  // The rules patches of every day up to `daysElapsed`, in the order the midnights applied
  // them, over the rules as the scenario started.
  void patchRulesUpToToday();

  struct SavedGame;
  // The variants a saved selection must be below.
  static int64_t variantCount(const GameState& game);
  Result<SavedGame> readSave(ByteReader& reader) const;
  void apply(SavedGame&& saved);
  [[nodiscard]] bool everyHour();
  [[nodiscard]] bool every12Hours();
  [[nodiscard]] bool everyDay();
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
  bool begun = false;          // Init ran, or a save was loaded
  bool taskStarted = false;    // a simulation task has run
  bool holdingCopies = false;  // a procedure holding copies of units is under way
  // The task is inside a procedure: past the start of Init or of a unit update, and not yet
  // waiting at the next resumable point.
  bool midProcedure = false;
  bool flagsAwaitSideSwitch = false;  // the sides switched away from a resumable point
  // The rules bytes beyond the image a save holds, as the scenario started: a load rebuilds
  // them from these and the patches up to its day.
  decltype(data::Data::MoveSpeedPerTerrainTypeAndUnit) startingMoveSpeeds{};

  // The state record, field by field in file order: each field's encoding and, for the fields a
  // load checks, the range it accepts. Writing, checking and applying a save all walk this one
  // list (`record::Walk`), and the record's size follows from it.
  static constexpr auto kStateRecordFields = std::tuple{
      record::Of<record::U8, &GameState::minute>({{60, "minute"}}),
      record::Of<record::U8, &GameState::hour>({{24, "hour"}}),
      record::Of<record::U8, &GameState::day>({{30, "day"}}),
      record::Of<record::U8, &GameState::month>({{12, "month"}}),
      record::Of<record::U16, &GameState::year>(),
      record::Of<record::U8, &GameState::daysElapsed>(),
      record::Of<record::U8, &GameState::weather>(),
      record::Of<record::Bool, &GameState::isNight>(),
      record::Of<record::Flags, &GameState::commanderFlags>(),
      record::Of<record::U16, &GameState::supplyLevels>(),
      record::Of<record::U16, &GameState::score, &sim::Score::MenLost>(),
      record::Of<record::U16, &GameState::score, &sim::Score::TanksLost>(),
      // Captures can take a side's cities below zero: stored signed so the winner survives a
      // load.
      record::Of<record::I16, &GameState::score, &sim::Score::CitiesHeld>(),
      record::Of<record::U8, &GameState::score, &sim::Score::CriticalLocationsCaptured>(),
      record::Of<record::U8, &GameState::selectedVariant>({{.what = "variant"}, &variantCount}),
      record::Of<record::U8, &GameState::unitsUpdated>(),
      record::Of<record::U8, &GameState::numUnitsToUpdatePerTimeIncrement>(),
      record::Of<record::U8, &GameState::ai, &ai::AI::lastUpdatedUnit>(
          {{128, "opponent's last updated unit"}}),
      record::Of<record::OptionalSide, &GameState::ai, &ai::AI::update>(
          {{4, "opponent's update step"}}),
      // The opponent's influence maps, each entry a signed word, side by side and column by
      // column.
      record::Of<record::I16, &GameState::ai, &ai::AI::map0>(),
      record::Of<record::I16, &GameState::ai, &ai::AI::map1>(),
      record::Of<record::I16, &GameState::ai, &ai::AI::map3>(),
      record::Of<record::I16, &GameState::ai, &ai::AI::map2_0>(),
      record::Of<record::I16, &GameState::ai, &ai::AI::map2_1>(),
  };

 public:
  // The bytes of the state record in a save.
  static constexpr size_t kStateRecordSize = record::Bytes(kStateRecordFields);
};

}  // namespace halvorn::game
