#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>

#include "support/ai_world.h"

namespace halvorn::ai {
namespace {

using data::kSide0;
using data::kSide1;
using data::kSides;
using data::Side;
using testing::AIWorld;
using testing::WithInterface;

constexpr UnitCoords kAttackerXY{10, 4}, kDefenderXY{12, 4};
// The terrain type that the retreat tests make a good defensive position.
constexpr int64_t kGood = 3;

// A tile number of the world's game whose terrain is `type`.
uint8_t TileOf(const AIWorld& world, int64_t type) {
  const auto& types = world.generic->TerrainTypes;
  return static_cast<uint8_t>(std::ranges::find(types, type) - types.begin());
}

// The attacker (side 0, slot 0, type 0: 100 men, 20 tanks) stands left of the defender (side 1,
// slot 0, type 1: 100 men, 10 tanks), both on plain terrain. Every neighbourhood scores 8 in
// Arr144, so the attack value is 92 and the defence value 76; the table cells that combat must
// not read hold 99.
AIWorld& Skirmish(AIWorld& world) {
  auto& rules = world.rules;
  world.hexes.Arr144[0].fill(8);
  rules.TerrainTankDefence.fill(99);
  rules.Data16High[0] = 4;
  rules.Data16Low[0] = 99;
  rules.Data16High[1] = 99;
  rules.Data16Low[1] = 2;
  rules.Data162 = 3;
  rules.Data163 = 5;
  rules.Data176[1][0] = 9;  // the Defend formation 1 (low three bits), and order 2
  rules.TerrainMenDefence[kGood] = 16;
  rules.Formations = {"LINE", "COLUMN"};
  auto& attacker = world.Place(kSide0, 0, kAttackerXY);
  attacker.TankCount = 20;
  attacker.Order = OrderType::Attack;
  attacker.Objective = kDefenderXY;
  auto& defender = world.Place(kSide1, 0, kDefenderXY);
  defender.Type = 1;
  defender.TankCount = 10;
  world.terrainTypes.showUnit(attacker);
  world.terrainTypes.showUnit(defender);
  return world;
}

struct Fight {
  Unit attacker;  // as the caller holds it after the attack
  bool quit = false;
  MessageSlot message;
  std::vector<sim::Message> sent;
};

Fight Attack(AIWorld& world, int64_t weather, MessageSlot message = std::nullopt,
             const std::function<bool(const sim::Message&)>& answer = nullptr) {
  Fight fight{world.units[kSide0][0], false, std::move(message), {}};
  fight.sent = WithInterface(
      [&](sim::MessageSync& sync) {
        fight.quit = world.Opponent().performAttack(fight.attacker, kDefenderXY, weather,
                                                    fight.message, sync);
      },
      answer);
  return fight;
}

int64_t SentOutcome(const Fight& fight) {
  return std::get<sim::UnitAttack>(fight.sent.back()).Outcome;
}

template <typename T>
const T& MessageAs(const Fight& fight) {
  EXPECT_TRUE(fight.message);
  return std::get<T>(*fight.message);
}

TEST(PerformAttack, ResolvesAMeleeAttack) {
  // Ratio (76 + 1) * 16 / (92 + 1) + 2 = 15; outcome 93 * 16 / 77 - 2 = 17. The losses are
  // (draw + bias) / 512 of draws in 0 .. count * rate - 1, in this order: attacker men (of
  // 1,500, bias 255), attacker tanks (of 300, bias 255), defender men (of 1,700, bias 500) and
  // defender tanks (of 170, bias 255, so never one lost). The draws of each seed:
  struct Case {
    uint64_t seed;
    int64_t menLost, tanksLost, dMenLost;
  };
  const Case cases[] = {
      {1, 2, 0, 3},   // 1028, 162, 1430, 66
      {7, 0, 0, 1},   // 15, 150, 478, 76
      {15, 2, 1, 2},  // 1236, 279, 711, 55
  };
  for (const auto& [seed, menLost, tanksLost, dMenLost] : cases) {
    SCOPED_TRACE(seed);
    constexpr int64_t dTanksLost = 0;
    AIWorld world;
    world.random = Random{seed};
    Skirmish(world);
    world.rules.UnitScores[1] = 8;
    world.rules.Data32_8[0] = true;  // weather-bound only in ranged fire
    const Unit defenderBefore = world.units[kSide1][0];
    auto fight = Attack(world, 2);

    EXPECT_FALSE(fight.quit);
    ASSERT_EQ(fight.sent.size(), 2u);
    const auto& lunge = std::get<sim::UnitMove>(fight.sent[0]);
    EXPECT_EQ(lunge.Unit.XY, kAttackerXY);
    EXPECT_EQ(lunge.XY0, (data::MapCoords{5, 4}));
    EXPECT_EQ(lunge.XY1, (data::MapCoords{6, 4}));
    const auto& attack = std::get<sim::UnitAttack>(fight.sent[1]);
    EXPECT_EQ(attack.XY, kDefenderXY);
    EXPECT_EQ(attack.Outcome, 17);

    const auto& attacking = MessageAs<sim::WeAreAttacking>(fight);
    EXPECT_EQ(attacking.outcome, 17);
    EXPECT_EQ(attacking.enemy, defenderBefore);
    EXPECT_EQ(attacking.unit.MenCount, 100);
    EXPECT_TRUE(attacking.unit.InContactWithEnemy);
    EXPECT_EQ(attacking.formationNames, world.rules.Formations);

    const Unit& a = fight.attacker;
    EXPECT_EQ(a.MenCount, 100 - menLost);
    EXPECT_EQ(a.TankCount, 20 - tanksLost);
    EXPECT_EQ(a.Fatigue, 15);
    EXPECT_EQ(a.Morale, 101);
    EXPECT_EQ(a.SupplyLevel, 97);
    EXPECT_TRUE(a.InContactWithEnemy && a.SeenByEnemy && a.State2);
    EXPECT_EQ(a.Order, OrderType::Attack);
    EXPECT_EQ(a.XY, kAttackerXY);
    EXPECT_TRUE(world.terrainTypes.ContainsUnit(kAttackerXY));

    const Unit& d = world.units[kSide1][0];
    EXPECT_EQ(d.MenCount, 100 - dMenLost);
    EXPECT_EQ(d.TankCount, 10 - dTanksLost);
    EXPECT_EQ(d.Fatigue, 17);
    EXPECT_EQ(d.Morale, 101);
    EXPECT_EQ(d.SupplyLevel, 95);
    EXPECT_TRUE(d.IsUnderAttack);
    EXPECT_EQ(d.XY, kDefenderXY);
    EXPECT_EQ(world.score.MenLost, (std::array<int64_t, 2>{menLost, dMenLost}));
    EXPECT_EQ(world.score.TanksLost, (std::array<int64_t, 2>{tanksLost, dTanksLost}));
  }
}

TEST(PerformAttack, AWeatherProofTypeIgnoresTheWeatherInItsRatioOnly) {
  AIWorld world;
  Skirmish(world).rules.UnitMask2[0] = true;
  auto fight = Attack(world, 2);
  EXPECT_EQ(fight.attacker.Fatigue, 13);
  EXPECT_EQ(SentOutcome(fight), 17);
}

TEST(PerformAttack, AHighRatioMeetsStrongResistance) {
  AIWorld world;
  Skirmish(world).units[kSide0][0].General.Attack = 2;  // attack value 23
  auto fight = Attack(world, 2);
  // Ratio 77 * 16 / 24 + 2 = 53, outcome 24 * 16 / 77 - 2 = 2.
  const auto& resistance = MessageAs<sim::WeHaveMetStrongResistance>(fight);
  EXPECT_EQ(resistance.unit.Order, OrderType::Defend);
  EXPECT_EQ(resistance.unit.Morale, 100);
  EXPECT_EQ(fight.attacker.Order, OrderType::Defend);
  EXPECT_EQ(fight.attacker.Morale, 98);
  EXPECT_EQ(fight.attacker.Fatigue, 53);
  EXPECT_EQ(SentOutcome(fight), 2);
  EXPECT_EQ(world.units[kSide1][0].Fatigue, 2);
}

// Scores of -1 make a divisor (score + 1) of 0, which counts as 1.
TEST(PerformAttack, AScoreOfMinusOneDividesByOne) {
  struct Case {
    int64_t attackerMen, defenderMen;
    int64_t ratio, outcome;
  };
  for (auto c : {Case{10, 10, 0, 0}, Case{10, 3, 16, 0}, Case{3, 10, 0, 16}}) {
    SCOPED_TRACE(::testing::Message() << c.attackerMen << " against " << c.defenderMen);
    AIWorld world;
    Skirmish(world).hexes.Arr144[0].fill(-1);
    for (Side side : kSides) {
      auto& unit = world.units[side][0];
      unit.MenCount = side == kSide0 ? c.attackerMen : c.defenderMen;
      unit.TankCount = 0;
      unit.Morale = 128;
    }
    auto fight = Attack(world, 0);
    EXPECT_EQ(fight.attacker.Fatigue, c.ratio);
    EXPECT_EQ(SentOutcome(fight), c.outcome);
    if (c.outcome == 0) {
      EXPECT_EQ(world.units[kSide1][0].MenCount, c.defenderMen);
    }
  }
}

// The defender's fatigue of 100 makes its defence value 60: ratio 10, outcome 24, and
// 24 + 100 / 4 > 36 makes it give way.
AIWorld& SetUpRetreat(AIWorld& world) {
  Skirmish(world).units[kSide1][0].Fatigue = 100;
  return world;
}

// Around the defender: two good hexes up-left and up-right (equal, so the later one wins), a
// good hex with a city on the right, a good hex down-right held by a unit, and down-left a
// better one that the defender's type cannot enter.
void SetUpRetreatHexes(AIWorld& world) {
  const uint8_t good = TileOf(world, kGood), impassable = TileOf(world, 4);
  for (UnitCoords xy : {UnitCoords{11, 3}, {13, 3}, {14, 4}, {13, 5}}) world.SetTile(xy, good);
  world.terrain.Cities.push_back({.Owner = kSide1, .VictoryPoints = 2, .XY = {14, 4}, .Name = "X"});
  world.Place(kSide1, 1, {13, 5});
  world.SetTile({11, 5}, impassable);
  world.rules.TerrainMenDefence[4] = 20;
  world.rules.MoveSpeedPerTerrainTypeAndUnit[4][1] = 0;
}

TEST(PerformAttack, TheDefenderRetreatsToTheBestFreeHexAndIsPursued) {
  AIWorld world;
  SetUpRetreat(world);
  SetUpRetreatHexes(world);
  auto fight = Attack(world, 0);
  EXPECT_EQ(SentOutcome(fight), 24);

  const Unit& d = world.units[kSide1][0];
  EXPECT_EQ(d.XY, (UnitCoords{13, 3}));
  EXPECT_EQ(MessageAs<sim::WeAreRetreating>(fight).unit.XY, d.XY);
  EXPECT_TRUE(world.terrainTypes.ContainsUnit({13, 3}));
  EXPECT_FALSE(world.terrainTypes.ContainsUnit(kDefenderXY));
  EXPECT_EQ(d.Formation, 1);
  EXPECT_EQ(d.Order, OrderType::Attack);
  EXPECT_TRUE(d.HasLocalCommand);
  EXPECT_EQ(d.Fatigue, 100 + 24 / 2);
  EXPECT_EQ(d.Morale, 99);
  EXPECT_EQ(fight.attacker.Objective, (UnitCoords{13, 3}));
  EXPECT_EQ(fight.attacker.XY, kAttackerXY);  // an outcome of 60 or less never advances
}

TEST(PerformAttack, ADefenderWithNowhereToGoStaysAndNoMessageIsLeft) {
  AIWorld world;
  SetUpRetreat(world);
  auto fight = Attack(world, 0);
  EXPECT_FALSE(fight.message);
  const Unit& d = world.units[kSide1][0];
  EXPECT_EQ(d.XY, kDefenderXY);
  EXPECT_TRUE(world.terrainTypes.ContainsUnit(kDefenderXY));
  EXPECT_TRUE(d.HasLocalCommand);
  EXPECT_EQ(d.Fatigue, 100 + 24);
  EXPECT_EQ(fight.attacker.Objective, kDefenderXY);
}

TEST(PerformAttack, ASteadyTypeHoldsItsGround) {
  AIWorld world;
  SetUpRetreat(world).rules.Data0Low[1] = 7;  // 24 - 14 + 25 = 35
  SetUpRetreatHexes(world);
  auto fight = Attack(world, 0);
  EXPECT_EQ(MessageAs<sim::WeAreAttacking>(fight).outcome, 24);
  const Unit& d = world.units[kSide1][0];
  EXPECT_EQ(d.XY, kDefenderXY);
  EXPECT_FALSE(d.HasLocalCommand);
  EXPECT_EQ(d.Fatigue, 124);
}

TEST(PerformAttack, AWornOutDefenderIsOverrun) {
  for (data::Game game : {0, 1}) {
    SCOPED_TRACE(game);
    AIWorld world(game);
    Skirmish(world);
    auto& defender = world.units[kSide1][0];
    defender.Fatigue = 200;  // defence value 44: outcome 93 * 16 / 45 = 33
    defender.SupplyUnit = 2;
    defender.InContactWithEnemy = true;
    world.Place(kSide1, 2, {30, 10});
    world.SetTile({31, 9}, TileOf(world, kGood));
    auto fight = Attack(world, 0);
    EXPECT_EQ(SentOutcome(fight), 33);

    const Unit& d = world.units[kSide1][0];
    const auto& overrun = MessageAs<sim::WeHaveBeenOverrun>(fight);
    EXPECT_EQ(overrun.unit.XY, (UnitCoords{30, 10}));  // taken before the retreat hex
    EXPECT_FALSE(overrun.unit.IsInGame);
    EXPECT_EQ(d.XY, (UnitCoords{31, 9}));
    EXPECT_FALSE(d.IsInGame || d.InContactWithEnemy);
    EXPECT_TRUE(d.HasSupplyLine && d.HasLocalCommand);
    EXPECT_EQ(d.Morale, 95);  // |100 - 1 - 4 * one attacker around|
    EXPECT_EQ(d.HalfDaysUntilAppear, game == 0 ? 6 : 4);
    EXPECT_EQ(d.InvAppearProbability, game == 0 ? 6 : 4);
    EXPECT_EQ(d.Fatigue, (game == 0 ? 200 : 130) + 33);
    EXPECT_FALSE(world.terrainTypes.ContainsUnit(kDefenderXY));
    EXPECT_FALSE(world.terrainTypes.ContainsUnit({31, 9}));
    EXPECT_EQ(fight.attacker.Objective, kDefenderXY);  // no pursuit
  }
}

// A defender of 20 men and fatigue 100 has the defence value 11: outcome 93 * 16 / 12 = 124,
// which game 0 clamps to 63.
AIWorld& SetUpRout(AIWorld& world) {
  SetUpRetreat(world);
  world.units[kSide1][0].MenCount = 20;
  world.units[kSide1][0].TankCount = 0;
  world.SetTile({13, 3}, TileOf(world, kGood));
  return world;
}

TEST(PerformAttack, ADecisiveOutcomeAdvancesIntoTheVacatedHexAndTakesItsCity) {
  for (data::Game game : {0, 1}) {
    SCOPED_TRACE(game);
    AIWorld world(game);
    SetUpRout(world);
    world.terrain.Cities.push_back(
        {.Owner = kSide1, .VictoryPoints = 5, .XY = kDefenderXY, .Name = "TOWN"});
    auto fight = Attack(world, 0);
    const int64_t outcome = game == 0 ? 63 : 124;
    EXPECT_EQ(SentOutcome(fight), outcome);

    EXPECT_EQ(fight.attacker.XY, kDefenderXY);
    EXPECT_TRUE(world.terrainTypes.ContainsUnit(kDefenderXY));
    EXPECT_FALSE(world.terrainTypes.ContainsUnit(kAttackerXY));
    EXPECT_EQ(world.terrain.Cities[0].Owner, kSide0);
    const auto& captured = MessageAs<sim::WeHaveCaptured>(fight);
    EXPECT_EQ(captured.unit.XY, kDefenderXY);
    EXPECT_EQ(captured.city.Owner, kSide0);
    const Unit& d = world.units[kSide1][0];
    EXPECT_EQ(d.XY, (UnitCoords{13, 3}));
    EXPECT_EQ(d.Fatigue, 100 + outcome);  // not a retreat message: the full outcome
  }
}

TEST(PerformAttack, TheAdvanceNeedsAFriendlyEnoughAndPassableHex) {
  struct Case {
    const char* name;
    int64_t arr96;  // every neighbourhood's Arr96 score
    int64_t attackerSpeed;
    bool advances;
  };
  for (auto c : {Case{"score -3", -3, 8, true}, Case{"score -4", -4, 8, false},
                 Case{"impassable", 0, 0, false}}) {
    SCOPED_TRACE(c.name);
    AIWorld world;
    SetUpRout(world);
    world.hexes.Arr96[0].fill(c.arr96);
    world.rules.TerrainMenDefence[kGood] = 28;  // 4 * -4 + 28 > 11: the retreat hex stays good
    world.rules.MoveSpeedPerTerrainTypeAndUnit[1][0] = c.attackerSpeed;
    auto fight = Attack(world, 0);
    EXPECT_EQ(world.units[kSide1][0].XY, (UnitCoords{13, 3}));
    EXPECT_TRUE(std::holds_alternative<sim::WeAreRetreating>(*fight.message));
    EXPECT_EQ(fight.attacker.XY, c.advances ? kDefenderXY : kAttackerXY);
  }
}

TEST(PerformAttack, InGameTwoARetreatBreaksContact) {
  struct Case {
    bool unitMask1, playerSees;
    bool retreats;
  };
  for (auto c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.unitMask1 << c.playerSees);
    AIWorld world(2);
    SetUpRetreat(world);
    SetUpRetreatHexes(world);
    world.rules.UnitMask1[1] = c.unitMask1;
    world.flags.PlayerCanSeeUnits[1] = c.playerSees;
    world.units[kSide1][0].InContactWithEnemy = world.units[kSide1][0].SeenByEnemy = true;
    auto fight = Attack(world, 0);
    EXPECT_TRUE(fight.attacker.InContactWithEnemy && fight.attacker.SeenByEnemy);
    const Unit& d = world.units[kSide1][0];
    EXPECT_EQ(fight.attacker.Objective, kDefenderXY);
    if (c.retreats) {
      EXPECT_EQ(d.XY, (UnitCoords{13, 3}));
      EXPECT_FALSE(d.InContactWithEnemy || d.SeenByEnemy);
      EXPECT_EQ(world.terrainTypes.ContainsUnit({13, 3}), c.playerSees);
    } else {
      EXPECT_EQ(d.XY, kDefenderXY);
      EXPECT_TRUE(d.InContactWithEnemy);
    }
  }
}

TEST(PerformAttack, AWeatherBoundRangedAttackIsCalledOffInBadWeather) {
  // In game 0 the type's own flag stops it before anything happens; in game 2 the weather
  // bound is another flag, checked only after the attack has begun.
  struct Case {
    data::Game game;
    bool data32_8, data32_32;
    int64_t weather;
    bool begun;
  };
  for (auto c : {Case{0, true, false, 8, false}, Case{2, false, true, 5, true}}) {
    SCOPED_TRACE(c.game);
    AIWorld world(c.game);
    Skirmish(world);
    world.rules.Data32_8[0] = c.data32_8;
    world.rules.Data32_32[0] = c.data32_32;
    world.units[kSide0][0].LongRangeAttack = true;
    const Unit before = world.units[kSide0][0], defenderBefore = world.units[kSide1][0];
    auto fight = Attack(world, c.weather, sim::WeAreInContactWithEnemy{before});
    EXPECT_FALSE(fight.quit);
    EXPECT_TRUE(fight.sent.empty());
    EXPECT_EQ(fight.attacker, before);
    EXPECT_EQ(world.units[kSide1][0], defenderBefore);
    if (c.begun) {
      EXPECT_EQ(MessageAs<sim::WeAreAttacking>(fight).outcome, 0);
    } else {
      EXPECT_TRUE(std::holds_alternative<sim::WeAreInContactWithEnemy>(*fight.message));
    }
  }
}

TEST(PerformAttack, ASafeRangedAttackFiresItsTanksOnlyAndCostsNothing) {
  AIWorld world;
  Skirmish(world);
  world.rules.Data32_8[0] = world.rules.Data32_128[0] = true;
  auto& attacker = world.units[kSide0][0];
  attacker.LongRangeAttack = true;
  attacker.TankCount = 200;  // 400 tank value, halved in weather 2: attack value 77
  auto fight = Attack(world, 2);
  // Ratio 77 * 16 / 78 + 2 = 17, outcome 78 * 16 / 77 - 2 = 14.
  ASSERT_EQ(fight.sent.size(), 1u);  // no lunge
  EXPECT_EQ(SentOutcome(fight), 14);
  EXPECT_EQ(MessageAs<sim::WeAreAttacking>(fight).outcome, 14);
  const Unit& a = fight.attacker;
  EXPECT_EQ(a.MenCount, 100);
  EXPECT_EQ(a.TankCount, 200);
  EXPECT_EQ(a.Fatigue, 17);
  EXPECT_EQ(a.Morale, 100);
  EXPECT_TRUE(a.InContactWithEnemy && a.SeenByEnemy);
  EXPECT_EQ(world.score.MenLost[0], 0);
  EXPECT_EQ(world.score.MenLost[1], 100 - world.units[kSide1][0].MenCount);
  EXPECT_FALSE(world.units[kSide1][0].IsUnderAttack);
}

TEST(PerformAttack, AStopAnswerEndsTheCombatAtOnce) {
  for (size_t stopAt : {0u, 1u}) {
    SCOPED_TRACE(stopAt);
    AIWorld world;
    Skirmish(world);
    const Unit defenderBefore = world.units[kSide1][0];
    size_t answered = 0;
    auto fight =
        Attack(world, 2, std::nullopt, [&](const sim::Message&) { return answered++ != stopAt; });
    EXPECT_TRUE(fight.quit);
    EXPECT_EQ(fight.sent.size(), stopAt + 1);
    EXPECT_EQ(world.units[kSide1][0], defenderBefore);
    EXPECT_EQ(world.score.MenLost[1], 0);
    EXPECT_EQ(world.score.MenLost[0], 100 - fight.attacker.MenCount);
    // The lunge hid the attacker; only a completed lunge shows it again.
    EXPECT_EQ(world.terrainTypes.ContainsUnit(kAttackerXY), stopAt == 1);
  }
}

TEST(PerformAttackDeathTest, AnAttackWithoutAnEnemyIsAnInternalError) {
  AIWorld world;
  Skirmish(world);
  world.units[kSide1][0].IsInGame = false;
  world.Place(kSide0, 1, kDefenderXY);  // a unit of the attacker's own side does not count
  Unit attacker = world.units[kSide0][0];
  attacker.Name = "1ST";
  attacker.TypeName = "INFANTRY";
  MessageSlot message;
  sim::ThreadMessageSync sync;
  EXPECT_DEATH(world.Opponent().performAttack(attacker, kDefenderXY, 0, message, sync),
               "1ST INFANTRY attacks \\(12 4\\), where no enemy unit stands");
}

}  // namespace
}  // namespace halvorn::ai
