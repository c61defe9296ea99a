#include "ai/ai.h"
#include "ai/step_cost.h"
#include "data/numeric.h"

namespace halvorn::ai {

using data::Abs;
using data::Clamp;

namespace {

// A truck is at its unit when |dx| + |dy| in unit coordinates is below this.
constexpr int64_t kArrivalDistance = 3;
// One truck step costs this divided by (speed + 1).
constexpr int64_t kTruckStepCost = 256;

}  // namespace

std::optional<Unit> AI::ResupplyUnit(Unit unit, std::array<int64_t, 2>& supplyLevels,
                                     sim::MessageSync& sync) {
  const data::Data& rules = *scenarioData;
  const size_t side = unit.Side.Index();
  const size_t type = typeIndex(unit);
  const bool unitVisible = commanderFlags->PlayerCanSeeUnits[side];
  unit.OrderBit4 = false;  // the unit chooses its order afresh
  if (!rules.UnitUsesSupplies[type] || !rules.UnitCanMove[type]) return unit;

  unit.HasSupplyLine = false;
  // The lowest type that serves as a supply unit; the trucks move with its speeds. A unit of
  // that type or above draws only from the types above it.
  const int64_t m = rules.MinSupplyType & 15;
  const int64_t minSupplyType = unit.Type >= m ? m + 1 : m;
  if (unitVisible) terrainTypes->showUnit(unit);

  // The list keeps its storage for the whole game (a load writes into it), so these references
  // stay valid across the truck messages.
  const std::vector<Unit>& list = (*units)[unit.Side];
  const Unit* lastExamined = nullptr;
  for (const Unit& su : list) {
    lastExamined = &su;
    if (su.Type < minSupplyType || !su.IsInGame || su.SupplyLevel == 0) continue;
    UnitCoords p = su.XY;
    if (unitVisible) terrainTypes->showUnit(su);
    int64_t supplyTransportBudget =
        unit.Type == m ? 2 * rules.MaxSupplyTransportCost : rules.MaxSupplyTransportCost;
    bool arrived = false;
    while (supplyTransportBudget > 0) {
      if (Abs(unit.XY.X - p.X) + Abs(unit.XY.Y - p.Y) < kArrivalDistance) {
        if (supplyLevels[side] > 0) {
          int64_t amount =
              Clamp((supplyLevels[side] - 2 * unit.SupplyLevel) / 16, 0, rules.MaxResupplyAmount);
          amount = Clamp(amount, 0, rules.UnitResupplyPerType[type]);
          // A unit's supply is a byte, as on the disk and in a save.
          unit.SupplyLevel = Clamp(unit.SupplyLevel + amount, 0, 255);
          supplyLevels[side] -= amount;
          unit.HasSupplyLine = true;
        } else {
          supplyLevels[side] = 0;
        }
        arrived = true;
        break;
      }
      Step step;
      for (int variant = 0; variant < 2; ++variant) {
        step = findBestMoveFromTowards(p, unit.XY, m, variant);
        if (step.speed != 0) break;
      }
      if (unitVisible && !sync.SendUpdate(sim::SupplyTruckMove{data::ToMapCoords(p),
                                                               data::ToMapCoords(step.hex)})) {
        return std::nullopt;
      }
      if (places.IsUnitOfSideAt(step.hex, unit.Side.Other())) break;  // the line is cut
      supplyTransportBudget -= StepCost(kTruckStepCost, step.speed + 1);
      p = step.hex;
    }
    terrainTypes->hideUnit(su);
    if (arrived) break;
  }

  if (unit.SupplyLevel == 0) {
    unit.Fatigue = Clamp(unit.Fatigue + 64, 0, 255);
    // Turn towards the supply unit that served, or the last one of the list.
    if (lastExamined != nullptr && lastExamined->XY.X != 0) unit.Objective = lastExamined->XY;
  }
  terrainTypes->hideUnit(unit);
  return unit;
}

}  // namespace halvorn::ai
