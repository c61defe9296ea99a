/*
 * Sets up a game and drives it on the simulation task. Run passes through Init once and then
 * repeats Update, which takes the unit updates, the clock and the hourly and daily steps in that
 * order. Both send their messages through handOver, and its false answer travels back up as a
 * return value until the loop ends. The flags midProcedure, holdingCopies and allUnitsHidden tell
 * the methods called in between what the task is doing, so that orders and side switches take
 * effect without disturbing it.
 */
#include "game/game_state.h"

#include "base/fatal.h"
#include "data/numeric.h"
#include "data/word_list.h"

namespace halvorn::game {

namespace {

// It is night before 5 and after 20 o'clock, the hours shifting by one for every two months
// away from the month with index 6.
bool IsNightAt(int64_t hour, int64_t month) {
  // Integer division makes the shift whole hours: month 0 gives 3, so night is before 8 and after
  // 17, while months 5 and 7 give 0.
  const int64_t sunriseOffset = (month > 6 ? month - 6 : 6 - month) / 2;
  return hour < 5 + sunriseOffset || hour > 20 - sunriseOffset;
}

}  // namespace

GameState::GameState(Random& generator, data::GameData& gameData, data::ScenarioData& scenario,
                     int64_t scenarioNum, int64_t variantNum, sim::Options& chosenOptions,
                     sim::MessageSync& rendezvous)
    : rand(generator),
      game(gameData.Game),
      ai(generator, gameData.Game, commanderFlags, scenario.Data, scenario.Terrain,
         gameData.TerrainTypeMap, gameData.Hexes, scenario.Units, score),
      scenarioData(&scenario.Data),
      terrain(&scenario.Terrain),
      terrainTypes(&gameData.TerrainTypeMap),
      units(&scenario.Units),
      generals(&scenario.Generals),
      variants(scenario.Variants),
      selectedVariant(variantNum),
      options(chosenOptions),
      sync(rendezvous),
      startingMoveSpeeds(scenario.Data.MoveSpeedPerTerrainTypeAndUnit) {
  // Both numbers are checked before they index the lists below.
  if (scenarioNum < 0 || scenarioNum >= static_cast<int64_t>(gameData.Scenarios.size())) {
    Fatalf("invalid scenario number {}", scenarioNum);
  }
  if (variantNum < 0 || variantNum >= static_cast<int64_t>(variants.size())) {
    Fatalf("invalid variant number {}", variantNum);
  }
  const data::Scenario& s = gameData.Scenarios[static_cast<size_t>(scenarioNum)];
  const data::Variant& variant = variants[static_cast<size_t>(variantNum)];
  minute = s.StartMinute;
  hour = s.StartHour;
  day = s.StartDay;
  month = s.StartMonth;
  year = s.StartYear;
  weather = s.StartWeather;
  supplyLevels = s.StartSupplyLevels;
  // Needs the hour and month set just above.
  updateNight();
  numUnitsToUpdatePerTimeIncrement = scenario.Data.UnitUpdatesPerTimeIncrement / 2;
  // The opponent was built with references to commanderFlags and score, so both are filled by
  // assignment and it sees the new values. The flags come first because the new score takes them.
  commanderFlags = sim::newCommanderFlags(options);
  score = sim::newScore(game, variant, scenario.Data, commanderFlags, options);

  const int64_t bit = variantBit(variantNum);
  for (data::Side side : data::kSides) {
    for (data::Unit& unit : (*units)[side]) {
      // Clearing the state takes the unit out of the game, and a zero wait means that it does not
      // arrive later either.
      if (unit.VariantBitmap & bit) {
        unit.ClearState();
        unit.HalfDaysUntilAppear = 0;
      }
      unit.Fatigue = 0;
      // Morale is a byte, as on the disk and in a save.
      if (side == data::kSide0 && options.GameBalance > 2) {
        // A balance of 3 gives side 0 six fifths of its morale, so 100 becomes 120 and 220 is held
        // at 255. A balance of 1 does the same for side 1 below, and 2 changes neither.
        unit.Morale = data::Clamp((options.GameBalance + 3) * unit.Morale / 5, 0, 255);
      }
      if (side == data::kSide1 && options.GameBalance < 2) {
        unit.Morale = data::Clamp((7 - options.GameBalance) * unit.Morale / 5, 0, 255);
      }
    }
  }
  ai.places.Sync();
  for (data::City& city : terrain->Cities) {
    if (city.VariantBitmap & bit) city.VictoryPoints = 0;
  }
  for (data::Side side : data::kSides) {
    for (const data::Unit& unit : (*units)[side]) {
      if (unit.IsInGame) ai.captureCity(unit);
    }
  }
  ShowAllVisibleUnits();
}

int64_t GameState::variantBit(int64_t variantNum) const {
  // Variant 3 gives 8. From variant 8 on the mask is 0, which leaves out no unit and no city.
  return variantNum >= 0 && variantNum < 8 ? int64_t{1} << variantNum : 0;
}

void GameState::updateNight() {
  isNight = IsNightAt(hour, month);
}

void GameState::Start() {
  sync.Start([this] { Run(); });
}

// After a stop the task writes nothing that the interface reads: it may read the game while
// the task winds down.
void GameState::Run() {
  taskStarted = true;  // read by a load only, once the task has ended
  if (!sync.Wait()) return sync.Close();
  midProcedure = true;
  if (begun || Init()) {
    while (Update()) {
    }
  }
  sync.Close();
}

bool GameState::handOver(sim::Message message, bool resumable) {
  // The flags are redrawn and midProcedure cleared before the send, because the interface reads
  // the game and asks IsResumable while the send waits for its answer.
  if (resumable) {
    if (flagsAwaitSideSwitch) {
      flagsAwaitSideSwitch = false;
      redrawUnitFlags();
    }
    midProcedure = false;
  }
  if (!sync.SendUpdate(std::move(message))) return false;
  midProcedure = true;
  return true;
}

bool GameState::Init() {
  begun = true;
  if (!everyHour()) return false;
  return handOver(sim::Initialized{}, true);
}

bool GameState::Update() {
  // The counter is a member and is saved, so a loaded game continues within the tick: with 3
  // updates per tick, a save made after the second goes on with the third.
  while (++unitsUpdated <= numUnitsToUpdatePerTimeIncrement) {
    auto [message, quit] = [&] {
      // The inner scope ends the holding before the hand-over below, so orders kept for this unit
      // are forgotten by then and cannot be applied to a later one.
      HoldingCopies holding(*this);
      return ai.UpdateUnit(weather, isNight, sync);
    }();
    if (quit) return false;
    // A unit update without a message still hands over an empty one, which gives the interface a
    // turn after each unit.
    sim::Message update = message ? sim::Message(*message) : sim::Message(std::monostate{});
    if (!handOver(std::move(update), true)) return false;
  }
  unitsUpdated = 0;

  minute += scenarioData->MinutesPerTick;
  // Minutes past the hour are dropped, so 50 plus a tick of 15 gives 0 and not 5. The tests for a
  // whole hour below rely on this exact 0.
  if (minute >= 60) {
    minute = 0;
    hour += 1;
  }
  if (hour >= 24) {
    hour = 0;
    day += 1;
  }
  // Each month has 30 days, numbered 0 to 29.
  if (day >= 30) {
    day = 0;
    month += 1;
  }
  if (month >= 12) {
    month = 0;
    year += 1;
  }
  // Without a whole hour the next unit update follows at once.
  if (!handOver(sim::TimeChanged{}, minute != 0)) return false;

  if (minute != 0) return true;
  if (!everyHour()) return false;
  if (hour == 0 && !everyDay()) return false;
  if (hour != 18 || !isGameOver()) return true;

  // Neither message is resumable, and GameOver is sent only if the interface did not answer stop
  // to the first.
  if (handOver(sim::TimeChanged{})) (void)handOver(sim::GameOver{});
  return false;
}

bool GameState::isGameOver() const {
  const data::Variant& variant = SelectedVariant();
  // The balance counts for side 0 when positive and for side 1 when negative: captures of 5 and 2
  // give 3, which ends the game if side 0 needs 3 or fewer. A threshold of 0 is already met by an
  // even balance.
  const int64_t balance = score.CriticalLocationsCaptured[0] - score.CriticalLocationsCaptured[1];
  return daysElapsed >= variant.LengthInDays || balance >= variant.CriticalLocations[0] ||
         -balance >= variant.CriticalLocations[1];
}

const data::Variant& GameState::SelectedVariant() const {
  return variants[static_cast<size_t>(selectedVariant)];
}

void GameState::GiveOrders(const data::Unit& orders) {
  auto& list = (*units)[orders.Side];
  if (orders.Index < 0 || orders.Index >= std::ssize(list)) {
    Fatalf("orders for unit {} of side {}, which has {} units", orders.Index, orders.Side,
           list.size());
  }
  ai::CopyOrders(orders, list[static_cast<size_t>(orders.Index)]);
  // Outside a procedure that holds copies, no later write-back can undo the change, so nothing is
  // kept.
  if (holdingCopies) ai.playerOrders.Keep(orders);
}

void GameState::copiesWrittenBack() {
  holdingCopies = false;
  ai.playerOrders.Clear();
}

void GameState::redrawUnitFlags() {
  // Showing units only adds flags, so without clearing first, units that are no longer visible
  // would keep theirs.
  terrainTypes->ClearUnitFlags();
  if (!allUnitsHidden) ShowAllVisibleUnits();
}

void GameState::SwitchSides() {
  commanderFlags.SwitchSides();
  // Which units the player sees changes with the sides. Inside a procedure the flags are the
  // procedure's own (the supply distribution hides them all): they follow at the next
  // resumable point.
  if (!midProcedure) {
    redrawUnitFlags();
  } else {
    flagsAwaitSideSwitch = true;
  }
}

bool GameState::IsUnitVisible(const data::Unit& unit) const {
  if (!unit.IsInGame) return false;
  // Contact or sighting shows a unit whatever its side; otherwise the commander flags of its side
  // decide.
  if (unit.InContactWithEnemy || unit.SeenByEnemy) return true;
  return commanderFlags.PlayerCanSeeUnits[unit.Side.Index()];
}

void GameState::HideAllUnits() {
  // Remembered so that a redraw for a side switch does not bring the units back while they are
  // hidden.
  allUnitsHidden = true;
  for (data::Side side : data::kSides) {
    for (const data::Unit& unit : (*units)[side]) {
      if (unit.IsInGame) terrainTypes->hideUnit(unit);
    }
  }
}

void GameState::ShowAllVisibleUnits() {
  allUnitsHidden = false;
  for (data::Side side : data::kSides) {
    for (const data::Unit& unit : (*units)[side]) {
      if (unit.IsInGame && IsUnitVisible(unit)) terrainTypes->showUnit(unit);
    }
  }
}

std::string_view GameState::Month() const {
  return data::WordAt(scenarioData->Months, month);
}
std::string_view GameState::Weather() const {
  return data::WordAt(scenarioData->Weather, weather);
}

int64_t GameState::MenLost(data::Side side) const {
  // The score counts losses in the units' own numbers; the scenario's multiplier turns them into
  // the figure reported.
  return score.MenLost[side.Index()] * scenarioData->MenMultiplier;
}
int64_t GameState::TanksLost(data::Side side) const {
  return score.TanksLost[side.Index()] * scenarioData->TanksMultiplier;
}
int64_t GameState::CitiesHeld(data::Side side) const {
  return score.CitiesHeld[side.Index()];
}

sim::WinningSide GameState::WinningSideAndAdvantage() const {
  return score.WinningSideAndAdvantage();
}
sim::FinalResult GameState::FinalResults(data::Side playerSide) const {
  return score.FinalResults(playerSide);
}

}  // namespace halvorn::game
