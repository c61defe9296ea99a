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

}  // namespace

void AI::function29_showUnit(const Unit& unit) {
  if (unit.InContactWithEnemy || unit.SeenByEnemy ||
      commanderFlags->PlayerCanSeeUnits[static_cast<size_t>(unit.Side)]) {
    terrainTypes->showUnit(unit);
  }
}

void AI::storeUnit(const Unit& unit) {
  Unit& stored = (*units)[unit.Side][static_cast<size_t>(unit.Index)];
  stored = unit;
  playerOrders.ApplyTo(stored);
}

bool AI::areUnitCoordsValid(UnitCoords xy) const {
  return terrainTypes->AreCoordsValid(data::ToMapCoords(xy));
}

bool AI::ContainsVisibleUnit(UnitCoords xy) const {
  auto unit = units->FindUnitAt(xy);
  if (!unit) return false;
  return commanderFlags->PlayerCanSeeUnits[static_cast<size_t>(unit->Side)] || unit->IsVisible();
}

int64_t AI::updateUnitObjective(Unit& unit, int64_t weather) {
  int64_t objectiveScore = updateUnitObjectiveAux(unit, weather);
  update = unit.Side;
  return objectiveScore;
}

int64_t AI::formationFor(OrderType order, int column) const {
  return scenarioData->Data176[static_cast<size_t>(order) & 3][static_cast<size_t>(column)] & 7;
}

UnitUpdate AI::UpdateUnit(int64_t weather, bool isNight, sim::MessageSync& sync) {
  if (isNight) weather += 8;
  const data::Data& rules = *scenarioData;
  // Each call visits at most every slot once, so a game without a unit that can move ends the
  // call instead of looping for ever.
  for (int64_t visited = 0; visited < kSlots; ++visited) {
    lastUpdatedUnit = (lastUpdatedUnit + 1) % kSlots;
    const auto& list = (*units)[lastUpdatedUnit / 64];
    const size_t slot = static_cast<size_t>(lastUpdatedUnit % 64);
    if (slot >= list.size() || !list[slot].IsInGame) continue;
    Unit unit = list[slot];
    if (!areUnitCoordsValid(unit.XY)) {
      Fatalf("{}@({{{} {}}}):{}", unit.FullName(), unit.XY.X, unit.XY.Y, unit.FullString());
    }
    const size_t side = static_cast<size_t>(unit.Side), enemySide = 1 - side;
    const size_t type = typeIndex(unit);
    int64_t objectiveScore = 0;
    MessageSlot message;

    if (unit.MenCount + unit.TankCount < 7 || unit.Fatigue == 255) {
      terrainTypes->hideUnit(unit);
      message = sim::WeMustSurrender{unit};
      unit.ClearState();
      unit.HalfDaysUntilAppear = 0;
      score->CitiesHeld[enemySide] += rules.UnitScores[type];
      score->MenLost[side] += unit.MenCount;
      score->TanksLost[side] += unit.TankCount;
    } else {
      if (!rules.UnitCanMove[type]) continue;
      objectiveScore = updateUnitObjective(unit, weather);
      if (unit.SupplyLevel == 0) message = sim::WeHaveExhaustedSupplies{unit};
      auto [sxy, stop] = performUnitMovement(unit, message, objectiveScore, weather, sync);
      if (stop) return {message, true};
      unit.SupplyLevel = Clamp(unit.SupplyLevel - 2, 0, 255);

      const bool wasInContact = unit.InContactWithEnemy;
      unit.InContactWithEnemy = unit.IsUnderAttack = unit.State2 = unit.State4 = false;
      if (Rand(*rand, rules.Data252[side]) == 0) unit.SeenByEnemy = false;
      if (game == 2 && Rand(*rand, rules.Data175) >= 8) unit.SeenByEnemy = true;

      for (int i = 0; i < 6; ++i) {
        auto enemy = units->FindUnitOfSideAt(data::IthNeighbour(unit.XY, i),
                                             static_cast<int64_t>(enemySide));
        if (!enemy) continue;
        enemy->InContactWithEnemy = enemy->SeenByEnemy = true;
        terrainTypes->showUnit(*enemy);
        storeUnit(*enemy);
        const size_t enemyType = typeIndex(*enemy);
        if (rules.UnitScores[enemyType] > 8 && !commanderFlags->PlayerControlled[side]) {
          sxy = enemy->XY;
          unit.Order = OrderType::Attack;
          objectiveScore = 7;
        }
        if (!rules.UnitMask7[enemyType]) unit.State4 = true;
        if (rules.UnitCanMove[enemyType]) {
          unit.InContactWithEnemy = unit.SeenByEnemy = true;
          if (!wasInContact) message = sim::WeAreInContactWithEnemy{unit};
        }
      }
      function29_showUnit(unit);

      if (unit.Objective.X != 0 && unit.Order == OrderType::Attack && objectiveScore >= 7) {
        if (unit.Function15_distanceToObjective() == 1 && units->IsUnitOfSideAt(sxy, unit.Side)) {
          unit.Objective.X = 0;
        } else {
          unit.TargetFormation = formationFor(OrderType::Attack, 2);
          if (unit.Fatigue <= 64 && unit.SupplyLevel != 0 &&
              units->IsUnitOfSideAt(sxy, static_cast<int64_t>(enemySide)) &&
              unit.Formation == formationFor(OrderType::Reserve, 2)) {
            if (performAttack(unit, sxy, weather, message, sync)) return {message, true};
          }
        }
      }
    }

    // Formation change: one step with probability speed/15, or the whole way at once when the
    // speed has bit 4 set.
    while (unit.Formation != unit.TargetFormation) {
      const int64_t dir = Sign(unit.Formation - unit.TargetFormation);
      const int64_t speed =
          rules.FormationChangeSpeed[static_cast<size_t>((dir + 1) / 2)][formationIndex(unit)];
      if (Rand(*rand, 15) < speed) {
        unit.LongRangeAttack = false;
        unit.Formation -= dir;
      }
      if (!(speed & 16)) break;
    }

    int64_t recovery = rules.RecoveryRate[type];
    if (!unit.InContactWithEnemy && unit.HasSupplyLine) recovery *= 2;
    unit.Fatigue = Clamp(unit.Fatigue - recovery, 0, 255);

    storeUnit(unit);
    return {message, false};
  }
  return {};
}

}  // namespace halvorn::ai
