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

std::optional<data::City> AI::captureCity(const Unit& unit) {
  data::City* city = terrain->FindCityAt(unit.XY);
  if (city == nullptr || city->Owner == unit.Side) return std::nullopt;
  const size_t side = static_cast<size_t>(unit.Side);
  city->Owner = unit.Side;
  score->CitiesHeld[side] += city->VictoryPoints;
  score->CitiesHeld[1 - side] -= city->VictoryPoints;
  // A city with odd victory points is a critical location.
  score->CriticalLocationsCaptured[side] += city->VictoryPoints % 2;
  return *city;
}

Movement AI::performUnitMovement(Unit& unit, MessageSlot& message, int64_t& objectiveScore,
                                 int64_t weather, sim::MessageSync& sync) {
  const data::Data& rules = *scenarioData;
  const size_t side = static_cast<size_t>(unit.Side);
  const size_t type = typeIndex(unit);
  int64_t unitMoveBudget = kUnitMoveBudget;
  UnitCoords sxy{0, 0};

  while (unitMoveBudget > 0 && unit.Objective.X != 0) {
    const int64_t distance = unit.Function15_distanceToObjective();
    if (1 <= distance && distance <= 2 * rules.AttackRange[type] &&
        unit.Order == OrderType::Attack) {
      unit.LongRangeAttack = true;
      objectiveScore = 7;
      return {unit.Objective, false};
    }

    // The path step: the pair of neighbours around the direction to the objective first,
    // then the pair one step further out on either side.
    int64_t speed = 0;
    for (int variant = 0; variant < 2; ++variant) {
      if (unit.XY == unit.Objective) {
        unit.Objective.X = 0;
        unit.TargetFormation = formationFor(unit.Order, 1);
        return {sxy, false};
      }
      unit.TargetFormation = formationFor(unit.Order, 0);
      if ((!commanderFlags->PlayerControlled[side] || unit.HasLocalCommand) && distance == 1 &&
          unit.Order == OrderType::Defend && unit.InContactWithEnemy) {
        unit.TargetFormation = formationFor(unit.Order, 1);
      }
      const Step step = findBestMoveFromTowards(unit.XY, unit.Objective, unit.Type, variant);
      sxy = step.hex;
      speed = step.speed;
      bool straight = false;
      if (rules.Data32_64[type]) {  // a type that moves straight to its objective
        if (game != 2 || unit.Formation == 0) {
          sxy = unit.Objective;
          const int64_t terrainType = terrainTypes->terrainOrUnitTypeAt(sxy);
          // An objective off the map is never entered, whatever the blocked row allows: the
          // unit would stand off the map, and its next update would stop the game.
          speed = areUnitCoordsValid(sxy)
                      ? rules.MoveSpeedPerTerrainTypeAndUnit[static_cast<size_t>(terrainType)][type]
                      : 0;
          objectiveScore = terrainType;
          straight = true;
        } else if (rules.UnitMask5[type]) {
          return {sxy, false};
        }
      }
      if (units->IsUnitOfSideAt(sxy, unit.Side)) speed = 0;
      if (units->IsUnitOfSideAt(sxy, 1 - unit.Side)) speed = -1;
      if (straight || speed >= 1 || (speed == -1 && unit.Order == OrderType::Attack) ||
          Abs(unit.Objective.X - unit.XY.X) + Abs(unit.Objective.Y - unit.XY.Y) <= 2) {
        break;
      }
    }
    // Blocked: an enemy in the way of an attacking unit is reported as the target.
    if (speed < 1) return {sxy, false};

    speed = speed * rules.Data192[formationIndex(unit)] / 8;
    if (unit.State4) speed = speed * rules.Data200Low[type] / 8;
    speed = (512 - unit.Fatigue) / 32 * speed;
    speed = speed * unit.General.Movement / (unit.SupplyLevel == 0 ? 32 : 16);
    if (game != 0 && speed <= 0) return {sxy, false};

    int64_t totalMoveCost = game == 2 ? 1023 : 1024;
    if (!rules.UnitMask2[type]) totalMoveCost += weather * (game == 2 ? 256 : 128);
    totalMoveCost *= 8;
    const int64_t moveCost = StepCost(totalMoveCost, game == 0 ? speed + 1 : speed);
    // A step dearer than what is left is still taken with probability (budget + 1) / cost.
    if (moveCost > unitMoveBudget && Rand(*rand, moveCost) > unitMoveBudget) {
      return {sxy, false};
    }
    unitMoveBudget -= moveCost;
    terrainTypes->hideUnit(unit);

    if (commanderFlags->PlayerCanSeeUnits[side] || unit.InContactWithEnemy || unit.SeenByEnemy) {
      if (!sync.SendUpdate(
              sim::UnitMove{unit, data::ToMapCoords(unit.XY), data::ToMapCoords(sxy)})) {
        return {sxy, true};
      }
    }
    unit.XY = sxy;
    function29_showUnit(unit);

    if (unit.XY == unit.Objective) {
      unit.Objective.X = 0;
      unit.TargetFormation = formationFor(unit.Order, 1);
      if ((unit.Order == OrderType::Defend || unit.Order == OrderType::Move) &&
          !unit.HasLocalCommand) {
        message = sim::WeHaveReachedOurObjective{unit};
      }
    }
    unit.Fatigue = Clamp(unit.Fatigue + rules.Data173, 0, 255);

    if (auto city = captureCity(unit)) {
      message = sim::WeHaveCaptured{unit, *city};
      return {sxy, false};
    }

    if (unitMoveBudget > 0) {
      if (units->NeighbourUnitCount(unit.XY, 1 - unit.Side) > 0) {
        unit.InContactWithEnemy = unit.State4 = true;
      } else {
        unit.InContactWithEnemy = false;
      }
      function29_showUnit(unit);
    }
  }
  return {sxy, false};
}

}  // namespace halvorn::ai
