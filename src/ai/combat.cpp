#include <variant>

#include "ai/ai.h"
#include "base/fatal.h"
#include "data/geometry.h"
#include "data/numeric.h"

namespace halvorn::ai {

using data::Abs;
using data::Clamp;
using data::Rand;

namespace {

// The divisor (score + 1) of the force ratios; a score of -1 would make it 0, which counts as
// 1.
int64_t ratioDivisor(int64_t score) {
  const int64_t divisor = score + 1;
  return divisor == 0 ? 1 : divisor;
}

// The losses of `count` men or tanks at a loss rate: a random share, rounded with `bias`,
// never more than there are.
int64_t losses(Random& rand, int64_t count, int64_t rate, int64_t bias) {
  return Clamp((Rand(rand, count * rate) + bias) / 512, 0, count);
}

}  // namespace

bool AI::performAttack(Unit& attacker, UnitCoords sxy, int64_t weather, MessageSlot& message,
                       sim::MessageSync& sync) {
  const data::Data& rules = *scenarioData;
  const int64_t attackerSide = attacker.Side, defenderSide = 1 - attackerSide;
  // The defender is taken when the combat begins, after the lunge (the interface may change
  // units while it holds a message); the caller guarantees that there is one.
  auto findDefender = [&] {
    auto defender = units->FindUnitOfSideAt(sxy, defenderSide);
    if (!defender) {
      Fatalf("{} attacks ({} {}), where no enemy unit stands", attacker.FullName(), sxy.X, sxy.Y);
    }
    return *defender;
  };
  findDefender();

  const size_t type = typeIndex(attacker);
  const bool ranged = attacker.LongRangeAttack;
  if (ranged && rules.Data32_8[type] && weather > 3) return false;
  if (!ranged) {
    // The lunge: the attacker is shown moving into the target hex and back.
    terrainTypes->hideUnit(attacker);
    if (!sync.SendUpdate(
            sim::UnitMove{attacker, data::ToMapCoords(attacker.XY), data::ToMapCoords(sxy)})) {
      return true;
    }
    terrainTypes->showUnit(attacker);
    if (game == 2) attacker.InContactWithEnemy = attacker.SeenByEnemy = true;
  }
  if (game != 2) attacker.InContactWithEnemy = attacker.SeenByEnemy = true;

  Unit defender = findDefender();
  message = sim::WeAreAttacking{attacker, defender, 0, rules.Formations};

  // Attack value.
  const size_t tt = static_cast<size_t>(terrainTypes->terrainTypeAt(attacker.XY));
  const size_t formation = formationIndex(attacker);
  const int64_t menCoeff = ranged
                               ? 0
                               : rules.TerrainMenAttack[tt] * rules.FormationMenAttack[formation] *
                                     attacker.MenCount / 32;
  int64_t tankCoeff = rules.TerrainTankAttack[tt] * rules.FormationTankAttack[formation] *
                      rules.Data16High[type] / 2 * attacker.TankCount / 64;
  const bool weatherBound = game == 2 ? rules.Data32_32[type] : rules.Data32_8[type];
  if (ranged && weatherBound) {
    if (weather > 3) return false;
    tankCoeff = tankCoeff * (4 - weather) / 4;
  }
  int64_t v = (menCoeff + tankCoeff) * attacker.Morale / 256;
  v = (255 - attacker.Fatigue) * v / 128;
  v = attacker.General.Attack * v / 16;
  const int64_t attackerScore = NeighbourScore(hexes->Arr144, attacker.XY, attackerSide) * v / 8;
  const size_t defenderType = typeIndex(defender);
  if (rules.UnitScores[defenderType] > 7) attacker.State2 = true;

  // Defence value; the defender's tanks use the terrain's tank attack value.
  const size_t dt = static_cast<size_t>(terrainTypes->terrainTypeAt(defender.XY));
  const size_t defenderFormation = formationIndex(defender);
  const int64_t dmen = rules.TerrainMenDefence[dt] * rules.FormationMenDefence[defenderFormation] *
                       defender.MenCount / 32;
  const int64_t dtank = rules.TerrainTankAttack[dt] *
                        rules.FormationTankDefence[defenderFormation] *
                        rules.Data16Low[defenderType] / 2 * defender.TankCount / 64;
  v = (dmen + dtank) * defender.Morale / 256;
  v = (240 - defender.Fatigue / 2) * v / 128;
  v = defender.General.Defence * v / 16;
  if (defender.SupplyLevel == 0) v = v * rules.Data167 / 8;
  const int64_t defenderScore = NeighbourScore(hexes->Arr144, defender.XY, defenderSide) * v / 8;

  // The attacker's cost.
  const int64_t w = rules.UnitMask2[type] ? 0 : weather;
  const int64_t ratio = Clamp((defenderScore + 1) * 16 / ratioDivisor(attackerScore) + w, 0, 63);
  if (!(ranged && rules.Data32_128[type])) {
    const int64_t menLost = losses(*rand, attacker.MenCount, ratio, 255);
    score->MenLost[static_cast<size_t>(attackerSide)] += menLost;
    attacker.MenCount -= menLost;
    const int64_t tanksLost = losses(*rand, attacker.TankCount, ratio, 255);
    score->TanksLost[static_cast<size_t>(attackerSide)] += tanksLost;
    attacker.TankCount -= tanksLost;
    if (ratio < 24) attacker.Morale = Clamp(attacker.Morale + 1, 0, 250);
    defender.IsUnderAttack = true;
    if (ratio > 32) {
      attacker.Order = OrderType::Defend;
      message = sim::WeHaveMetStrongResistance{attacker};
      attacker.Morale = Abs(attacker.Morale - 2);
    }
  }
  attacker.Fatigue = Clamp(attacker.Fatigue + ratio, 0, 255);
  attacker.SupplyLevel = Clamp(attacker.SupplyLevel - rules.Data162, 0, 255);

  // The outcome and the defender's cost.
  const int64_t outcome = Clamp((attackerScore + 1) * 16 / ratioDivisor(defenderScore) - weather, 0,
                                game == 0 ? 63 : 128);
  if (!sync.SendUpdate(sim::UnitAttack{sxy, outcome})) return true;
  const int64_t dMenLost = losses(*rand, defender.MenCount, outcome, 500);
  score->MenLost[static_cast<size_t>(defenderSide)] += dMenLost;
  defender.MenCount -= dMenLost;
  const int64_t dTanksLost = losses(*rand, defender.TankCount, outcome, 255);
  score->TanksLost[static_cast<size_t>(defenderSide)] += dTanksLost;
  defender.TankCount -= dTanksLost;
  defender.SupplyLevel = Clamp(defender.SupplyLevel - rules.Data163, 0, 255);

  // Retreat.
  const bool canGiveWay = game == 2 ? !rules.UnitMask1[defenderType] : !ranged;
  if (rules.UnitCanMove[defenderType] && canGiveWay &&
      outcome - 2 * rules.Data0Low[defenderType] + defender.Fatigue / 4 > 36) {
    defender.Morale = Abs(defender.Morale - 1);
    const UnitCoords vacated = defender.XY;
    terrainTypes->hideUnit(defender);

    // Overrun: a worn-out defender leaves the map for its supply unit's hex and comes back
    // later through the arrival rules.
    const auto& ownList = (*units)[defenderSide];
    const size_t supplyIndex = static_cast<size_t>(defender.SupplyUnit);
    const bool overrun =
        defender.Fatigue > 128 && supplyIndex < ownList.size() && ownList[supplyIndex].IsInGame;
    if (overrun) {
      const int64_t n = units->NeighbourUnitCount(defender.XY, attackerSide);
      defender.Morale = Abs(defender.Morale - 4 * n);
      defender.XY = ownList[supplyIndex].XY;
      defender.ClearState();
      if (game == 0) {
        defender.HalfDaysUntilAppear = defender.InvAppearProbability = 6;
      } else {
        defender.HalfDaysUntilAppear = defender.InvAppearProbability = 4;
        defender.Fatigue = game == 1 ? 130 : 120;
      }
      message = sim::WeHaveBeenOverrun{defender};
    }

    // The retreat hex: the free, passable, city-free neighbour with the best defence.
    UnitCoords best = vacated;
    int64_t bestDefence = -128;
    for (int j = 0; j <= 6; ++j) {
      const UnitCoords n = data::IthNeighbour(defender.XY, j);
      if (!areUnitCoordsValid(n) || units->IsUnitAt(n) || terrain->IsCityAt(n)) continue;
      const size_t t = static_cast<size_t>(terrainTypes->terrainOrUnitTypeAt(n));
      if (rules.MoveSpeedPerTerrainTypeAndUnit[t][defenderType] == 0) continue;
      const int64_t r =
          4 * NeighbourScore(hexes->Arr96, n, defenderSide) + rules.TerrainMenDefence[t];
      if (r > 11 && r >= bestDefence) {
        best = n;
        bestDefence = r;
      }
    }
    defender.XY = best;

    if (!overrun) {
      if (game != 2) {
        terrainTypes->showUnit(defender);
        attacker.Objective = defender.XY;  // pursuit
      } else {
        if (commanderFlags->PlayerCanSeeUnits[static_cast<size_t>(defenderSide)]) {
          terrainTypes->showUnit(defender);
        }
        defender.InContactWithEnemy = defender.SeenByEnemy = false;
      }
    }

    if (best == vacated) {
      message.reset();
    } else {
      if (!overrun) message = sim::WeAreRetreating{defender};
      // The attacker advances into the vacated hex after a decisive outcome.
      const size_t t = static_cast<size_t>(terrainTypes->terrainOrUnitTypeAt(vacated));
      if (outcome > 60 && !(game == 2 && ranged) &&
          NeighbourScore(hexes->Arr96, vacated, attackerSide) >= -3 &&
          rules.MoveSpeedPerTerrainTypeAndUnit[t][type] > 0) {
        terrainTypes->hideUnit(attacker);
        attacker.XY = vacated;
        terrainTypes->showUnit(attacker);
        if (auto city = captureCity(attacker)) message = sim::WeHaveCaptured{attacker, *city};
      }
    }

    const int64_t defendFormation = formationFor(OrderType::Defend, 0);
    defender.Formation = defendFormation;
    defender.Order = static_cast<OrderType>((defendFormation + 1) % 4);
    defender.HasLocalCommand = true;
  }

  // Closing: a retreating defender tires at half the rate.
  const bool retreating = message && std::holds_alternative<sim::WeAreRetreating>(*message);
  defender.Fatigue = Clamp(defender.Fatigue + (retreating ? outcome / 2 : outcome), 0, 255);
  if (outcome < 24) defender.Morale = Clamp(defender.Morale + 1, 0, 250);
  storeUnit(defender);
  if (message) {
    if (auto* attacking = std::get_if<sim::WeAreAttacking>(&*message)) {
      attacking->outcome = outcome;
    }
  }
  return false;
}

}  // namespace halvorn::ai
