/*
 * Advances the simulation by one unit per call of UpdateUnit, which resumes after the slot visited
 * last and works on a copy of the unit it finds. The unit either surrenders or chooses an
 * objective, moves, renews its contacts and perhaps attacks; then it changes formation, recovers
 * and is written back by storeUnit. A quit during the move or the attack ends the call before that
 * final store.
 */
#include "ai/ai.h"
#include "base/fatal.h"
#include "data/geometry.h"
#include "data/numeric.h"

namespace halvorn::ai {

using data::Clamp;
using data::Rand;
using data::Sign;

namespace {

constexpr int64_t kSlots = 128;

// A unit with fewer than 7 men and tanks, or fully worn out, surrenders.
bool mustSurrender(const Unit& unit) {
  // Men and tanks count alike: 4 men and 2 tanks make 6 and surrender, while 5 and 2 fight on
  // unless fatigue has reached 255.
  return unit.MenCount + unit.TankCount < 7 || unit.Fatigue == 255;
}

}  // namespace

void AI::function29_showUnit(const Unit& unit) {
  if (unit.InContactWithEnemy || unit.SeenByEnemy ||
      commanderFlags->PlayerCanSeeUnits[unit.Side.Index()]) {
    terrainTypes->showUnit(unit);
  }
}

// SyncUnit reads the list entry, so it must follow the assignment. The player's orders go onto the
// entry only; the caller's copy keeps its own, and each later store lays the kept ones over it
// again.
void AI::storeUnit(const Unit& unit) {
  Unit& stored = (*units)[unit.Side][static_cast<size_t>(unit.Index)];
  stored = unit;
  playerOrders.ApplyTo(stored);
  places.SyncUnit(unit.Side, unit.Index);
}

bool AI::ContainsVisibleUnit(UnitCoords xy, const Unit* passedOver) const {
  const Unit* unit = places.UnitOfSideAt(xy, data::kSide0, passedOver);
  if (!unit) unit = places.UnitOfSideAt(xy, data::kSide1, passedOver);
  if (!unit) return false;
  return commanderFlags->PlayerCanSeeUnits[unit->Side.Index()] || unit->IsVisible();
}

int64_t AI::updateUnitObjective(Unit& unit, int64_t weather) {
  int64_t objectiveScore = updateUnitObjectiveAux(unit, weather);
  update = unit.Side;
  return objectiveScore;
}

int64_t AI::formationFor(OrderType order, int column) const {
  // The masks hold the row to 0 to 3 and the answer to 0 to 7.
  return scenarioData->Data176[static_cast<size_t>(order) & 3][static_cast<size_t>(column)] & 7;
}

UnitUpdate AI::UpdateUnit(int64_t weather, bool isNight, sim::MessageSync& sync) {
  if (isNight) weather += 8;
  // Each call visits at most every slot once, so a game without a unit that can move ends the
  // call instead of looping for ever.
  for (int64_t visited = 0; visited < kSlots; ++visited) {
    // Stepped before the look-up, so the next call starts behind the unit handled now; 127 wraps
    // to 0.
    lastUpdatedUnit = (lastUpdatedUnit + 1) % kSlots;
    const Unit* inSlot = unitInSlot(lastUpdatedUnit);
    if (inSlot == nullptr) continue;
    Unit unit = *inSlot;
    requireOnMap(unit);
    MessageSlot message;
    // Tested before mobility, so a unit whose type cannot move may still surrender. Otherwise such
    // a unit is passed over without recovering, and the search goes on.
    if (mustSurrender(unit)) {
      surrender(unit, message);
    } else if (!scenarioData->UnitCanMove[typeIndex(unit)]) {
      continue;
    } else if (moveAndFight(unit, weather, message, sync)) {
      return {message, true};
    }
    changeFormation(unit);
    recover(unit);
    // A surrendered unit passes here too; this store is what carries its cleared state into the
    // list.
    storeUnit(unit);
    return {message, false};
  }
  return {};
}

const Unit* AI::unitInSlot(int64_t slot) const {
  // Slots 0 to 63 are side 0's list, 64 to 127 side 1's.
  const auto& list = (*units)[slot < 64 ? data::kSide0 : data::kSide1];
  const size_t index = static_cast<size_t>(slot % 64);
  if (index >= list.size() || !list[index].IsInGame) return nullptr;
  return &list[index];
}

void AI::requireOnMap(const Unit& unit) const {
  if (!areUnitCoordsValid(unit.XY)) {
    Fatalf("{}@({{{} {}}}):{}", unit.FullName(), unit.XY.X, unit.XY.Y, unit.FullString());
  }
}

void AI::surrender(Unit& unit, MessageSlot& message) {
  const size_t side = unit.Side.Index(), enemySide = unit.Side.Other().Index();
  terrainTypes->hideUnit(unit);
  // Built before ClearState, from the unit as it stood.
  message = sim::WeMustSurrender{unit};
  unit.ClearState();
  unit.HalfDaysUntilAppear = 0;
  tally->CitiesHeld[enemySide] += scenarioData->UnitScores[typeIndex(unit)];
  tally->MenLost[side] += unit.MenCount;
  tally->TanksLost[side] += unit.TankCount;
}

bool AI::moveAndFight(Unit& unit, int64_t weather, MessageSlot& message, sim::MessageSync& sync) {
  int64_t objectiveScore = updateUnitObjective(unit, weather);
  // The slot holds one message, so a new contact found further down replaces this one.
  if (unit.SupplyLevel == 0) message = sim::WeHaveExhaustedSupplies{unit};
  Movement movement = performUnitMovement(unit, message, objectiveScore, weather, sync);
  if (movement.quit) return true;
  unit.SupplyLevel = Clamp(unit.SupplyLevel - 2, 0, 255);

  // Contact is cleared and then found afresh from the hex the unit has moved to. The old flag is
  // handed on so that only a new contact is announced, and showing the unit waits until the flags
  // it depends on are settled.
  const bool wasInContact = loseContact(unit);
  meetNeighbouringEnemies(unit, wasInContact, movement.sxy, objectiveScore, message);
  function29_showUnit(unit);
  return attackIfReady(unit, movement.sxy, objectiveScore, weather, message, sync);
}

bool AI::loseContact(Unit& unit) {
  const bool wasInContact = unit.InContactWithEnemy;
  unit.InContactWithEnemy = unit.IsUnderAttack = unit.State2 = unit.State4 = false;
  // Being seen outlasts the contact itself, until a draw gives 0.
  if (Rand(*rand, scenarioData->Data252[unit.Side.Index()]) == 0) {
    unit.SeenByEnemy = false;
  }
  if (gameRules().unitsSpottedAtRandom && Rand(*rand, scenarioData->Data175) >= 8) {
    unit.SeenByEnemy = true;
  }
  return wasInContact;
}

void AI::meetNeighbouringEnemies(Unit& unit, bool wasInContact, UnitCoords& sxy,
                                 int64_t& objectiveScore, MessageSlot& message) {
  const data::Data& rules = *scenarioData;
  for (int i = 0; i < 6; ++i) {
    const Unit* entry = places.UnitOfSideAt(data::IthNeighbour(unit.XY, i), unit.Side.Other());
    if (!entry) continue;
    Unit enemy = *entry;
    enemy.InContactWithEnemy = enemy.SeenByEnemy = true;
    terrainTypes->showUnit(enemy);
    storeUnit(enemy);
    const size_t enemyType = typeIndex(enemy);
    // The computer's unit takes a strong enemy next to it as its target.
    if (rules.UnitScores[enemyType] > 8 && !commanderFlags->PlayerControlled[unit.Side.Index()]) {
      // Each strong neighbour overwrites the one before, so the last of the six directions wins.
      // The target and score go back to moveAndFight by reference, and 7 is just enough for
      // attackIfReady.
      sxy = enemy.XY;
      unit.Order = OrderType::Attack;
      objectiveScore = 7;
    }
    if (!rules.UnitMask7[enemyType]) unit.State4 = true;
    // The enemy is marked as met whatever its type, but only a type that can move puts this unit
    // in contact.
    if (rules.UnitCanMove[enemyType]) {
      unit.InContactWithEnemy = unit.SeenByEnemy = true;
      if (!wasInContact) message = sim::WeAreInContactWithEnemy{unit};
    }
  }
}

bool AI::attackIfReady(Unit& unit, UnitCoords sxy, int64_t objectiveScore, int64_t weather,
                       MessageSlot& message, sim::MessageSync& sync) {
  if (unit.Objective.X == 0 || unit.Order != OrderType::Attack || objectiveScore < 7) return false;
  // One step from its objective with a friend on the target hex, the unit drops the objective; X =
  // 0 is what the test above reads as having none.
  if (unit.Function15_distanceToObjective() == 1 && places.IsUnitOfSideAt(sxy, unit.Side)) {
    unit.Objective.X = 0;
    return false;
  }
  // Set even if the unit is not ready, so changeFormation can work towards it later in the same
  // update.
  unit.TargetFormation = formationFor(OrderType::Attack, 2);
  const bool ready = unit.Fatigue <= 64 && unit.SupplyLevel != 0 &&
                     places.IsUnitOfSideAt(sxy, unit.Side.Other()) &&
                     unit.Formation == formationFor(OrderType::Reserve, 2);
  return ready && performAttack(unit, sxy, weather, message, sync);
}

void AI::changeFormation(Unit& unit) {
  while (unit.Formation != unit.TargetFormation) {
    const int64_t dir = Sign(unit.Formation - unit.TargetFormation);
    // Row 0 serves a rising formation number, row 1 a falling one. From 2 to 5, dir is -1, the row
    // is 0, and subtracting dir gives 3.
    const int64_t speed =
        scenarioData
            ->FormationChangeSpeed[static_cast<size_t>((dir + 1) / 2)][formationIndex(unit)];
    if (Rand(*rand, 15) < speed) {
      unit.LongRangeAttack = false;
      unit.Formation -= dir;
    }
    // Without bit 16 in the speed there is one draw per update; with it the loop goes on, looking
    // the speed up again after each step.
    if (!(speed & 16)) break;
  }
}

void AI::recover(Unit& unit) const {
  int64_t recovery = scenarioData->RecoveryRate[typeIndex(unit)];
  // At a rate of 10, a supplied unit out of contact recovers 20, and fatigue 15 ends at 0 rather
  // than -5.
  if (!unit.InContactWithEnemy && unit.HasSupplyLine) recovery *= 2;
  unit.Fatigue = Clamp(unit.Fatigue - recovery, 0, 255);
}

}  // namespace halvorn::ai
