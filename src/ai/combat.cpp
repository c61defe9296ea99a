/*
 * Resolves one attack by a unit on an enemy hex: strength scores for both sides, losses, and a
 * possible retreat, overrun or advance. Both scores are taken before any losses, and their ratio,
 * read in each direction, sets what each side pays. The defender is worked on as a copy that goes
 * back to its list only in closeCombat, while the attacker is changed in place for the caller. One
 * message slot runs through the steps, where a later event replaces an earlier one and closeCombat
 * reads what is left.
 */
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
  // The bias decides how small a draw still costs something: with 500 a draw of 12 already takes
  // one, with 255 it needs 257. The clamp also makes a count of 0 lose nothing.
  return Clamp((Rand(rand, count * rate) + bias) / 512, 0, count);
}

}  // namespace

bool AI::performAttack(Unit& attacker, UnitCoords sxy, int64_t weather, MessageSlot& message,
                       sim::MessageSync& sync) {
  const data::Data& rules = *scenarioData;
  // The result is dropped on purpose: the call only stops the game on an empty target hex before
  // anything is shown.
  defenderAt(attacker, sxy);  // the caller guarantees one; the check comes before the lunge
  const bool ranged = attacker.LongRangeAttack;
  // Leaving here changes nothing: no message, no contact flags, no cost.
  if (ranged && rules.Data32_8[typeIndex(attacker)] && weather > 3) return false;
  if (!ranged && !lunge(attacker, sxy, sync)) return true;
  if (!ranged || !gameRules().rangedAttackerStaysHidden) {
    attacker.InContactWithEnemy = attacker.SeenByEnemy = true;
  }

  // The defender is taken when the combat begins, after the lunge: the interface may change
  // units while it holds a message.
  Unit defender = defenderAt(attacker, sxy);
  message = sim::WeAreAttacking{attacker, defender, 0, rules.Formations};
  // This exit comes after the flags and the message are set, so the attack is still reported, with
  // outcome 0, but neither side pays for it.
  if (ranged && isWeatherBound(attacker) && weather > 3) return false;

  const int64_t attackerScore = attackScore(attacker, weather);
  if (rules.UnitScores[typeIndex(defender)] > 7) attacker.State2 = true;
  const int64_t defenderScore = defenceScore(defender);
  payAttackersCost(attacker, defender, attackerScore, defenderScore, weather, message);

  // Equal scores give 16 less the weather. Scores of 299 against 99 in weather 2 give 300 * 16 /
  // 100 - 2 = 46, before the cap of the game's rules.
  const int64_t outcome = Clamp((attackerScore + 1) * 16 / ratioDivisor(defenderScore) - weather, 0,
                                gameRules().maxCombatOutcome);
  // A stop answer leaves before closeCombat, so the defender's copy is not written back.
  if (!sync.SendUpdate(sim::UnitAttack{sxy, outcome})) return true;
  payDefendersCost(defender, outcome);
  if (givesWay(attacker, defender, outcome)) retreat(attacker, defender, outcome, message);
  closeCombat(defender, outcome, message);
  return false;
}

Unit AI::defenderAt(const Unit& attacker, UnitCoords sxy) const {
  const Unit* defender = places.UnitOfSideAt(sxy, attacker.Side.Other());
  if (!defender) {
    Fatalf("{} attacks ({} {}), where no enemy unit stands", attacker.FullName(), sxy.X, sxy.Y);
  }
  return *defender;
}

// Only the display moves; attacker.XY stays the same throughout.
bool AI::lunge(Unit& attacker, UnitCoords sxy, sim::MessageSync& sync) {
  terrainTypes->hideUnit(attacker);
  if (!sync.SendUpdate(
          sim::UnitMove{attacker, data::ToMapCoords(attacker.XY), data::ToMapCoords(sxy)})) {
    return false;
  }
  terrainTypes->showUnit(attacker);
  return true;
}

bool AI::isWeatherBound(const Unit& unit) const {
  return (scenarioData->*gameRules().weatherBoundColumn)[typeIndex(unit)];
}

// The factors are applied one after another in whole numbers, so reordering them changes the
// rounding. Neutral values are 16 for the general and 8 for the neighbour score. Fatigue 0 nearly
// doubles the score (255/128), 127 leaves it as it is, and 255 brings it to 0.
int64_t AI::attackScore(const Unit& attacker, int64_t weather) const {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(attacker);
  const size_t tt = static_cast<size_t>(terrainTypes->terrainTypeAt(attacker.XY));
  const size_t formation = formationIndex(attacker);
  const bool ranged = attacker.LongRangeAttack;
  const int64_t menCoeff = ranged
                               ? 0
                               : rules.TerrainMenAttack[tt] * rules.FormationMenAttack[formation] *
                                     attacker.MenCount / 32;
  int64_t tankCoeff = rules.TerrainTankAttack[tt] * rules.FormationTankAttack[formation] *
                      rules.Data16High[type] / 2 * attacker.TankCount / 64;
  // Weather 1 leaves three quarters of the tank value and weather 3 one quarter; performAttack has
  // already turned away anything above 3, so the factor stays positive.
  if (ranged && isWeatherBound(attacker)) tankCoeff = tankCoeff * (4 - weather) / 4;
  int64_t v = (menCoeff + tankCoeff) * attacker.Morale / 256;
  v = (255 - attacker.Fatigue) * v / 128;
  v = attacker.General.Attack * v / 16;
  return NeighbourScore(hexes->Arr144, attacker.XY, attacker.Side) * v / 8;
}

int64_t AI::defenceScore(const Unit& defender) const {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(defender);
  const size_t tt = static_cast<size_t>(terrainTypes->terrainTypeAt(defender.XY));
  const size_t formation = formationIndex(defender);
  const int64_t men =
      rules.TerrainMenDefence[tt] * rules.FormationMenDefence[formation] * defender.MenCount / 32;
  // The defender's tanks use the terrain's tank attack value.
  const int64_t tanks = rules.TerrainTankAttack[tt] * rules.FormationTankDefence[formation] *
                        rules.Data16Low[type] / 2 * defender.TankCount / 64;
  int64_t v = (men + tanks) * defender.Morale / 256;
  // Fatigue weighs less here than on the attacker: at 255 the defender still keeps 113/128 of its
  // value, where an attacker would have none.
  v = (240 - defender.Fatigue / 2) * v / 128;
  v = defender.General.Defence * v / 16;
  if (defender.SupplyLevel == 0) v = v * rules.Data167 / 8;
  return NeighbourScore(hexes->Arr144, defender.XY, defender.Side) * v / 8;
}

// The ratio is the defender's strength over the attacker's, with the weather added: 99 against 299
// in weather 2 gives 100 * 16 / 300 + 2 = 7. Below 24 morale rises, above 32 the attack breaks off
// into defence, and between them morale stays. Fatigue and supply are charged even to a ranged
// attacker that is spared losses.
void AI::payAttackersCost(Unit& attacker, Unit& defender, int64_t attackerScore,
                          int64_t defenderScore, int64_t weather, MessageSlot& message) {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(attacker);
  const int64_t w = rules.UnitMask2[type] ? 0 : weather;
  const int64_t ratio = Clamp((defenderScore + 1) * 16 / ratioDivisor(attackerScore) + w, 0, 63);
  if (!(attacker.LongRangeAttack && rules.Data32_128[type])) {
    sufferLosses(attacker, ratio, 255);
    if (ratio < 24) attacker.Morale = Clamp(attacker.Morale + 1, 0, 250);
    defender.IsUnderAttack = true;
    if (ratio > 32) {
      attacker.Order = OrderType::Defend;
      message = sim::WeHaveMetStrongResistance{attacker};
      // Abs keeps morale from going negative: 1 becomes 1, not -1.
      attacker.Morale = Abs(attacker.Morale - 2);
    }
  }
  attacker.Fatigue = Clamp(attacker.Fatigue + ratio, 0, 255);
  attacker.SupplyLevel = Clamp(attacker.SupplyLevel - rules.Data162, 0, 255);
}

void AI::payDefendersCost(Unit& defender, int64_t outcome) {
  sufferLosses(defender, outcome, 500);
  defender.SupplyLevel = Clamp(defender.SupplyLevel - scenarioData->Data163, 0, 255);
}

// Men are drawn before tanks; swapping the draws would change the results for the same random
// sequence. The tally gets exactly what the unit loses.
void AI::sufferLosses(Unit& unit, int64_t rate, int64_t menBias) {
  const size_t side = unit.Side.Index();
  const int64_t menLost = losses(*rand, unit.MenCount, rate, menBias);
  tally->MenLost[side] += menLost;
  unit.MenCount -= menLost;
  const int64_t tanksLost = losses(*rand, unit.TankCount, rate, 255);
  tally->TanksLost[side] += tanksLost;
  unit.TankCount -= tanksLost;
}

// Fatigue here is from before this combat, since closeCombat adds the new fatigue later. With
// outcome 40 and a Data0Low of 3, a fatigue of 20 gives 40 - 6 + 5 = 39 and the unit yields; at
// fatigue 0 it gets 34 and stands.
bool AI::givesWay(const Unit& attacker, const Unit& defender, int64_t outcome) const {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(defender);
  const bool canGiveWay =
      gameRules().rangedAttacksPushBack ? !rules.UnitMask1[type] : !attacker.LongRangeAttack;
  return rules.UnitCanMove[type] && canGiveWay &&
         outcome - 2 * rules.Data0Low[type] + defender.Fatigue / 4 > 36;
}

// The defender is hidden while XY is still its old hex. An overrun one is first moved to its
// supply unit's hex, so retreatHex then searches around that hex. Getting `vacated` back means no
// hex was found: the message is dropped and the attacker does not advance.
void AI::retreat(Unit& attacker, Unit& defender, int64_t outcome, MessageSlot& message) {
  defender.Morale = Abs(defender.Morale - 1);
  const UnitCoords vacated = defender.XY;
  terrainTypes->hideUnit(defender);
  const bool overrun = isOverrun(defender);
  if (overrun) leaveForSupplyUnit(defender, attacker.Side, message);
  defender.XY = retreatHex(defender, vacated);
  if (!overrun) showRetreatedDefender(attacker, defender);

  if (defender.XY == vacated) {
    message.reset();
  } else {
    if (!overrun) message = sim::WeAreRetreating{defender};
    advanceInto(attacker, vacated, outcome, message);
  }

  const int64_t defendFormation = formationFor(OrderType::Defend, 0);
  defender.Formation = defendFormation;
  // The order follows from the formation, wrapped to 0..3: formation 2 gives order 3, formation 3
  // gives order 0.
  defender.Order = static_cast<OrderType>((defendFormation + 1) % 4);
  defender.HasLocalCommand = true;
}

bool AI::isOverrun(const Unit& defender) const {
  const auto& ownList = (*units)[defender.Side];
  // A negative SupplyUnit turns into a huge index and fails the size check, so such a unit is not
  // overrun.
  const size_t supplyIndex = static_cast<size_t>(defender.SupplyUnit);
  return defender.Fatigue > 128 && supplyIndex < ownList.size() && ownList[supplyIndex].IsInGame;
}

void AI::leaveForSupplyUnit(Unit& defender, Side attackerSide, MessageSlot& message) {
  // Enemies are counted around the lost hex, so this must come before XY changes. Each costs 4
  // morale, and Abs turns an overshoot positive: 10 with three enemies becomes 2.
  const int64_t n = places.NeighbourUnitCount(defender.XY, attackerSide);
  defender.Morale = Abs(defender.Morale - 4 * n);
  defender.XY = (*units)[defender.Side][static_cast<size_t>(defender.SupplyUnit)].XY;
  defender.ClearState();
  defender.HalfDaysUntilAppear = defender.InvAppearProbability = gameRules().overrunReturnHalfDays;
  if (gameRules().overrunFatigue) defender.Fatigue = *gameRules().overrunFatigue;
  message = sim::WeHaveBeenOverrun{defender};
}

UnitCoords AI::retreatHex(const Unit& defender, UnitCoords vacated) const {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(defender);
  UnitCoords best = vacated;
  int64_t bestDefence = -128;
  for (int j = 0; j <= 6; ++j) {
    const UnitCoords n = data::IthNeighbour(defender.XY, j);
    // The defender's new position is not stored yet, so the unit places still hold it on the hex
    // it is leaving.
    if (!areUnitCoordsValid(n) || places.IsUnitAt(n) || terrain->IsCityAt(n)) continue;
    const size_t t = static_cast<size_t>(terrainTypes->terrainOrUnitTypeAt(n));
    if (rules.MoveSpeedPerTerrainTypeAndUnit[t][type] == 0) continue;
    const int64_t r =
        4 * NeighbourScore(hexes->Arr96, n, defender.Side) + rules.TerrainMenDefence[t];
    // A hex must score at least 12: neighbour score 2 with terrain defence 5 gives 13 and passes,
    // 1 with 7 gives 11 and fails. On a tie the later neighbour wins.
    if (r > 11 && r >= bestDefence) {
      best = n;
      bestDefence = r;
    }
  }
  return best;
}

// Also called when the defender found no hex, because retreat has hidden it by then.
void AI::showRetreatedDefender(Unit& attacker, Unit& defender) {
  if (!gameRules().retreatBreaksContact) {
    terrainTypes->showUnit(defender);
    attacker.Objective = defender.XY;  // pursuit
    return;
  }
  if (commanderFlags->PlayerCanSeeUnits[defender.Side.Index()]) {
    terrainTypes->showUnit(defender);
  }
  defender.InContactWithEnemy = defender.SeenByEnemy = false;
}

// In weather 0 an outcome above 60 takes an attacker about 3.8 times as strong as the defender.
// The attacker is hidden at its old hex and shown at the new one, so XY must change between the
// two calls.
void AI::advanceInto(Unit& attacker, UnitCoords vacated, int64_t outcome, MessageSlot& message) {
  const size_t t = static_cast<size_t>(terrainTypes->terrainOrUnitTypeAt(vacated));
  // A ranged attacker stays where it is. (Where a defender gives way to close attacks only, no
  // ranged attacker comes here.)
  const bool advances = outcome > 60 && !attacker.LongRangeAttack &&
                        NeighbourScore(hexes->Arr96, vacated, attacker.Side) >= -3 &&
                        scenarioData->MoveSpeedPerTerrainTypeAndUnit[t][typeIndex(attacker)] > 0;
  if (!advances) return;
  terrainTypes->hideUnit(attacker);
  attacker.XY = vacated;
  terrainTypes->showUnit(attacker);
  if (auto city = captureCity(attacker)) message = sim::WeHaveCaptured{attacker, *city};
}

// The message type decides the fatigue: outcome 50 adds 25 while the slot holds WeAreRetreating,
// but the full 50 once an overrun or a captured city has replaced it.
void AI::closeCombat(Unit& defender, int64_t outcome, MessageSlot& message) {
  // A retreating defender tires at half the rate.
  const bool retreating = message && std::holds_alternative<sim::WeAreRetreating>(*message);
  defender.Fatigue = Clamp(defender.Fatigue + (retreating ? outcome / 2 : outcome), 0, 255);
  if (outcome < 24) defender.Morale = Clamp(defender.Morale + 1, 0, 250);
  storeUnit(defender);
  if (message) {
    if (auto* attacking = std::get_if<sim::WeAreAttacking>(&*message)) {
      // The attack message was made before the outcome was known, so it is filled in here if no
      // later event took the slot.
      attacking->outcome = outcome;
    }
  }
}

}  // namespace halvorn::ai
