/*
 * Marches one unit towards its objective within a single update, one hex at a time, until a budget
 * runs out or something stops it. Each pass of the loop picks a hex, turns terrain speed into
 * march speed and then into a cost, and moves the unit before it handles arrival, fatigue, city
 * capture and contact. An Objective.X of 0 means there is no objective, so clearing it is also
 * what ends the march on arrival. A step's speed doubles as a signal: 0 means the way is blocked
 * and -1 that an enemy stands there.
 */
#include "ai/ai.h"
#include "ai/step_cost.h"
#include "data/geometry.h"
#include "data/numeric.h"

namespace halvorn::ai {

using data::Abs;
using data::Clamp;
using data::Rand;

namespace {

// The budget of one unit's march per update.
constexpr int64_t kUnitMoveBudget = 25;

}  // namespace

// Variant 0 compares neighbour variants 0 and 1, variant 1 compares 2 and 3, so a second call
// offers two fresh candidates. A candidate off the map comes back as the starting hex with speed
// 0.
Step AI::findBestMoveFromTowards(UnitCoords from, UnitCoords towards, int64_t unitType,
                                 int variant) {
  const auto& speeds = scenarioData->MoveSpeedPerTerrainTypeAndUnit;
  const auto candidate = [&](int neighbourVariant) -> Step {
    const UnitCoords hex = data::FirstNeighbourFromTowards(from, towards, neighbourVariant);
    if (!areUnitCoordsValid(hex)) return {from, 0};
    const int64_t terrainType = terrainTypes->terrainOrUnitTypeAt(hex);
    return {hex, speeds[static_cast<size_t>(terrainType)][static_cast<size_t>(unitType)]};
  };
  const Step first = candidate(2 * variant);
  const Step second = candidate(2 * variant + 1);
  // The faster one wins; on equal speeds each wins with probability one half.
  return second.speed > first.speed - Rand(*rand, 2) ? second : first;
}

// Returns a copy of the city taken after its owner has changed, or nothing when there is no city
// here or the side already owns it.
std::optional<data::City> AI::captureCity(const Unit& unit) {
  data::City* city = terrain->FindCityAt(unit.XY);
  if (city == nullptr || city->Owner == unit.Side) return std::nullopt;
  const size_t side = unit.Side.Index(), enemySide = unit.Side.Other().Index();
  city->Owner = unit.Side;
  // What one side gains the other loses, so the sum of both tallies stays the same.
  tally->CitiesHeld[side] += city->VictoryPoints;
  tally->CitiesHeld[enemySide] -= city->VictoryPoints;
  // A city with odd victory points is a critical location.
  tally->CriticalLocationsCaptured[side] += city->VictoryPoints % 2;
  return *city;
}

// The returned hex is the last one considered, or the objective for a ranged attack; it is (0, 0)
// if the loop never runs. The flag is true only when the move could not be sent.
Movement AI::performUnitMovement(Unit& unit, MessageSlot& message, int64_t& objectiveScore,
                                 int64_t weather, sim::MessageSync& sync) {
  int64_t unitMoveBudget = kUnitMoveBudget;
  UnitCoords sxy{0, 0};
  while (unitMoveBudget > 0 && unit.Objective.X != 0) {
    const int64_t distance = unit.Function15_distanceToObjective();
    if (isInAttackRange(unit, distance)) {
      unit.LongRangeAttack = true;
      objectiveScore = 7;
      return {unit.Objective, false};
    }

    Step step{sxy, 0};
    const bool stepFound = findPathStep(unit, distance, objectiveScore, step);
    sxy = step.hex;
    if (!stepFound) return {sxy, false};
    // Blocked: an enemy in the way of an attacking unit is reported as the target.
    if (step.speed < 1) return {sxy, false};
    const int64_t speed = marchSpeed(unit, step.speed);
    if (gameRules().stallsWithoutMarchSpeed && speed <= 0) return {sxy, false};
    const int64_t cost = moveCost(unit, speed, weather);
    // A step dearer than what is left is still taken with probability (budget + 1) / cost.
    if (cost > unitMoveBudget && Rand(*rand, cost) > unitMoveBudget) return {sxy, false};
    // The budget may drop below zero here, which ends the march after this step. With 4 left and a
    // cost of 10, the step is taken for draws 0 to 4 and leaves -6.
    unitMoveBudget -= cost;

    if (!stepInto(unit, sxy, sync)) return {sxy, true};
    if (unit.XY == unit.Objective) arriveAtObjective(unit, message);
    unit.Fatigue = Clamp(unit.Fatigue + scenarioData->Data173, 0, 255);
    // Capturing a city ends the march at once, and its message replaces one set on arrival at the
    // same hex.
    if (auto city = captureCity(unit)) {
      message = sim::WeHaveCaptured{unit, *city};
      return {sxy, false};
    }
    // The next pass reads these contact flags when it chooses the formation, the speed and whether
    // to send the move.
    if (unitMoveBudget > 0) updateContactAfterStep(unit);
  }
  return {sxy, false};
}

// A range of 3 covers distances 1 to 6; a range of 0 admits none.
bool AI::isInAttackRange(const Unit& unit, int64_t distance) const {
  return 1 <= distance && distance <= 2 * scenarioData->AttackRange[typeIndex(unit)] &&
         unit.Order == OrderType::Attack;
}

// False means there is no step to take. True does not promise a free hex: when both variants are
// rejected, the last one is returned with its speed below 1, and the caller stops on it.
bool AI::findPathStep(Unit& unit, int64_t distance, int64_t& objectiveScore, Step& step) {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(unit);
  for (int variant = 0; variant < 2; ++variant) {
    if (unit.XY == unit.Objective) {
      clearReachedObjective(unit);
      return false;
    }
    unit.TargetFormation = marchFormation(unit, distance);
    step = findBestMoveFromTowards(unit.XY, unit.Objective, unit.Type, variant);
    bool straight = false;
    if (rules.Data32_64[type]) {  // a type that moves straight to its objective
      if (!gameRules().straightMoveNeedsFormation0 || unit.Formation == 0) {
        step = straightStep(unit);
        objectiveScore = terrainTypes->terrainOrUnitTypeAt(step.hex);
        straight = true;
      } else if (rules.UnitMask5[type]) {
        return false;
      }
    }
    // These marks must follow both ways of choosing the step, since each overwrites the speed.
    if (places.IsUnitOfSideAt(step.hex, unit.Side)) step.speed = 0;
    if (places.IsUnitOfSideAt(step.hex, unit.Side.Other())) step.speed = -1;
    if (straight || acceptsStep(unit, step)) return true;
  }
  return true;
}

void AI::clearReachedObjective(Unit& unit) const {
  unit.Objective.X = 0;
  unit.TargetFormation = formationFor(unit.Order, 1);
}

int64_t AI::marchFormation(const Unit& unit, int64_t distance) const {
  const bool actsOnItsOwn =
      !commanderFlags->PlayerControlled[unit.Side.Index()] || unit.HasLocalCommand;
  if (actsOnItsOwn && distance == 1 && unit.Order == OrderType::Defend && unit.InContactWithEnemy) {
    return formationFor(unit.Order, 1);
  }
  return formationFor(unit.Order, 0);
}

// The step leads to the objective itself, however far away, so a single step completes the march.
Step AI::straightStep(const Unit& unit) const {
  const int64_t terrainType = terrainTypes->terrainOrUnitTypeAt(unit.Objective);
  // An objective off the map is never entered, whatever the blocked row allows: the unit would
  // stand off the map, and its next update would stop the game.
  if (!areUnitCoordsValid(unit.Objective)) return {unit.Objective, 0};
  return {unit.Objective,
          scenarioData
              ->MoveSpeedPerTerrainTypeAndUnit[static_cast<size_t>(terrainType)][typeIndex(unit)]};
}

// Close to the objective even a blocked step is accepted, so the second variant is not tried as a
// detour.
bool AI::acceptsStep(const Unit& unit, Step step) {
  return step.speed >= 1 || (step.speed == -1 && unit.Order == OrderType::Attack) ||
         Abs(unit.Objective.X - unit.XY.X) + Abs(unit.Objective.Y - unit.XY.Y) <= 2;
}

// Each division rounds down, so the order of the factors matters and a slow unit can end at 0.
// Speed 10 with a formation factor of 6 gives 7; fatigue 100 makes it 12 * 7 = 84; a general's
// movement of 8 gives 42, or 21 without supply.
int64_t AI::marchSpeed(const Unit& unit, int64_t speed) const {
  const data::Data& rules = *scenarioData;
  speed = speed * rules.Data192[formationIndex(unit)] / 8;
  if (unit.State4) speed = speed * rules.Data200Low[typeIndex(unit)] / 8;
  speed = (512 - unit.Fatigue) / 32 * speed;
  return speed * unit.General.Movement / (unit.SupplyLevel == 0 ? 32 : 16);
}

int64_t AI::moveCost(const Unit& unit, int64_t speed, int64_t weather) const {
  int64_t totalMoveCost = gameRules().baseMoveCost;
  if (!scenarioData->UnitMask2[typeIndex(unit)]) {
    totalMoveCost += weather * gameRules().weatherMoveCost;
  }
  totalMoveCost *= 8;
  // A unit that does not stall at march speed 0 moves as if one faster.
  return StepCost(totalMoveCost, gameRules().stallsWithoutMarchSpeed ? speed : speed + 1);
}

// The unit is hidden before its position changes and shown afterwards. The message needs both
// hexes, so it is also built first; if sending fails, the position stays as it was.
bool AI::stepInto(Unit& unit, UnitCoords hex, sim::MessageSync& sync) {
  terrainTypes->hideUnit(unit);
  if (commanderFlags->PlayerCanSeeUnits[unit.Side.Index()] || unit.InContactWithEnemy ||
      unit.SeenByEnemy) {
    if (!sync.SendUpdate(sim::UnitMove{unit, data::ToMapCoords(unit.XY), data::ToMapCoords(hex)})) {
      return false;
    }
  }
  unit.XY = hex;
  function29_showUnit(unit);
  return true;
}

void AI::arriveAtObjective(Unit& unit, MessageSlot& message) const {
  clearReachedObjective(unit);
  if ((unit.Order == OrderType::Defend || unit.Order == OrderType::Move) && !unit.HasLocalCommand) {
    message = sim::WeHaveReachedOurObjective{unit};
  }
}

void AI::updateContactAfterStep(Unit& unit) {
  if (places.NeighbourUnitCount(unit.XY, unit.Side.Other()) > 0) {
    // State4 is set here but not cleared when contact ends, so its speed factor lasts for the rest
    // of the march; updateUnitObjectiveAux clears it once no enemy is adjacent.
    unit.InContactWithEnemy = unit.State4 = true;
  } else {
    unit.InContactWithEnemy = false;
  }
  function29_showUnit(unit);
}

}  // namespace halvorn::ai
