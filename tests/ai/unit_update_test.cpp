#include <gtest/gtest.h>

#include <algorithm>

#include "data/geometry.h"

#include "support/ai_world.h"

namespace halvorn::ai {
namespace {

using data::kSide0;
using data::kSide1;
using testing::AIWorld;
using testing::WithInterface;

UnitUpdate Update(AIWorld& world, bool isNight = false) {
  UnitUpdate result;
  WithInterface(
      [&](sim::MessageSync& sync) { result = world.Opponent().UpdateUnit(0, isNight, sync); });
  return result;
}

TEST(UpdateUnit, AGameWithoutMovableUnitsReturnsNothing) {
  AIWorld world;
  EXPECT_FALSE(Update(world).message);
  EXPECT_EQ(world.Opponent().lastUpdatedUnit, 127);  // went once round all 128 slots

  world.Place(kSide1, 3, {10, 4});
  world.rules.UnitCanMove[0] = false;
  EXPECT_FALSE(Update(world).message);
  EXPECT_EQ(world.units[kSide1][3].XY, (UnitCoords{10, 4}));
}

TEST(UpdateUnit, AWeakUnitSurrendersEvenIfItCannotMove) {
  AIWorld world;
  world.rules.UnitCanMove[0] = false;
  world.rules.UnitScores[0] = 6;
  auto& unit = world.Place(kSide0, 5, {10, 4});
  unit.MenCount = 4;
  unit.TankCount = 2;
  unit.HalfDaysUntilAppear = 3;
  world.terrainTypes.showUnit(unit);
  world.Opponent().lastUpdatedUnit = 0;  // slots 1 to 4 are empty and passed over

  auto result = Update(world);
  ASSERT_TRUE(result.message);
  EXPECT_EQ(sim::String(*result.message), "WE MUST SURRENDER");
  EXPECT_TRUE(sim::Unit(*result.message).IsInGame);  // the copy taken before it left
  EXPECT_EQ(world.Opponent().lastUpdatedUnit, 5);
  const auto& after = world.units[kSide0][5];
  EXPECT_FALSE(after.IsInGame);
  EXPECT_TRUE(after.HasSupplyLine);
  EXPECT_EQ(after.HalfDaysUntilAppear, 0);
  EXPECT_FALSE(world.terrainTypes.ContainsUnit({10, 4}));
  EXPECT_EQ(world.score.MenLost, (std::array<int64_t, 2>{4, 0}));
  EXPECT_EQ(world.score.TanksLost, (std::array<int64_t, 2>{2, 0}));
  EXPECT_EQ(world.score.CitiesHeld[1], 6);
}

// What one update handed over: its result and every message sent inside it.
struct Updated {
  UnitUpdate result;
  std::vector<sim::Message> sent;
};

Updated UpdateFromSlotZero(AIWorld& world) {
  Updated updated;
  world.Opponent().lastUpdatedUnit = 127;
  updated.sent = WithInterface([&](sim::MessageSync& sync) {
    updated.result = world.Opponent().UpdateUnit(0, false, sync);
  });
  return updated;
}

constexpr UnitCoords kHere{10, 4};

// Side 0's unit in slot 0 whose update does nothing before its supply drain: its side is
// commanded by the player and it holds a Defend order without an objective, so no order,
// objective or move is chosen and nothing is drawn before the visibility draw.
Unit& QuietUnit(AIWorld& world) {
  world.flags.PlayerControlled = {true, true};
  auto& unit = world.Place(kSide0, 0, kHere);
  unit.Order = OrderType::Defend;
  return unit;
}

// An enemy unit of type 1 next to kHere.
Unit& EnemyNextDoor(AIWorld& world) {
  auto& enemy = world.Place(kSide1, 0, data::IthNeighbour(kHere, 0));
  enemy.Type = 1;
  return enemy;
}

template <typename T>
bool Is(const MessageSlot& message) {
  return message && std::holds_alternative<T>(*message);
}

TEST(UpdateUnit, DrainsTwoSupplyPointsAndReportsExhaustedSupplies) {
  for (auto [before, after] : {std::pair{5, 3}, {2, 0}, {1, 0}, {0, 0}}) {
    AIWorld world;
    QuietUnit(world).SupplyLevel = before;
    const auto updated = UpdateFromSlotZero(world);
    EXPECT_EQ(world.units[kSide0][0].SupplyLevel, after) << before;
    EXPECT_EQ(Is<sim::WeHaveExhaustedSupplies>(updated.result.message), before == 0) << before;
  }
}

TEST(UpdateUnit, TheVisibilityDraws) {
  constexpr int64_t kHuge = int64_t{1} << 40;  // a draw from it is 0, or below 8, never
  struct Case {
    data::Game game;
    int64_t data252, data175;
    bool seenBefore, seenAfter;
  };
  for (auto c : {
           Case{0, 0, 0, true, false},       // a bound of 0 or 1 always hides the unit
           Case{0, 1, 0, true, false},       //
           Case{0, kHuge, 0, true, true},    // a wide bound almost never does
           Case{1, 1, kHuge, false, false},  // only game 2 draws for being seen
           Case{2, 1, kHuge, false, true},   // a draw of 8 or more reveals it
           Case{2, 1, 8, true, false},       // a bound of 8 never reaches 8
           Case{2, kHuge, 8, true, true},    //
       }) {
    AIWorld world(c.game);
    world.rules.Data252[0] = c.data252;
    world.rules.Data175 = c.data175;
    QuietUnit(world).SeenByEnemy = c.seenBefore;
    UpdateFromSlotZero(world);
    EXPECT_EQ(world.units[kSide0][0].SeenByEnemy, c.seenAfter)
        << c.game << " " << c.data252 << " " << c.data175;
  }
}

TEST(UpdateUnit, AContactIsReportedOnItsFirstUpdateOnly) {
  struct Case {
    bool enemyCanMove, enemyIsMask7;
    bool inContact, state4;
  };
  for (auto c : {Case{true, false, true, true}, Case{true, true, true, false},
                 Case{false, false, false, true}}) {
    AIWorld world;
    world.rules.UnitScores[1] = 9;  // strong, but the player's unit does not attack on its own
    world.rules.UnitCanMove[1] = c.enemyCanMove;
    world.rules.UnitMask7[1] = c.enemyIsMask7;
    QuietUnit(world);
    EnemyNextDoor(world);

    const auto first = UpdateFromSlotZero(world);
    const Unit& unit = world.units[kSide0][0];
    EXPECT_EQ(unit.InContactWithEnemy, c.inContact);
    EXPECT_EQ(unit.SeenByEnemy, c.inContact);
    EXPECT_EQ(unit.State4, c.state4);
    EXPECT_EQ(unit.Order, OrderType::Defend);
    EXPECT_EQ(Is<sim::WeAreInContactWithEnemy>(first.result.message), c.inContact);
    const Unit& enemy = world.units[kSide1][0];
    EXPECT_TRUE(enemy.InContactWithEnemy && enemy.SeenByEnemy);
    EXPECT_TRUE(world.terrainTypes.ContainsUnit(enemy.XY));

    EXPECT_FALSE(UpdateFromSlotZero(world).result.message);  // the same contact again
  }
}

TEST(UpdateUnit, AComputerUnitAttacksAStrongNeighbourWhenItIsReady) {
  constexpr int64_t kReady = 3, kOther = 5;  // formations
  struct Case {
    int64_t enemyScore;
    bool playerControlled;
    int64_t fatigue, supply, formation;
    bool attacks;
  };
  for (auto c : {
           Case{9, false, 0, 100, kReady, true}, Case{9, false, 64, 100, kReady, true},
           Case{8, false, 0, 100, kReady, false},   // not strong enough to draw an attack
           Case{9, true, 0, 100, kReady, false},    // the player's units wait for orders
           Case{9, false, 65, 100, kReady, false},  // too tired
           Case{9, false, 0, 2, kReady, false},     // no supply left after the drain
           Case{9, false, 0, 100, kOther, false},   // not yet in the attack formation
       }) {
    AIWorld world;
    auto& rules = world.rules;
    rules.UnitScores[1] = c.enemyScore;
    rules.Data176[0][2] = kReady;  // the formation from which an attack starts
    rules.Data176[2][2] = kOther;  // the formation an attacking unit takes
    rules.Data176[3] = {c.formation, c.formation, 0, 0};  // marching and standing
    rules.FormationChangeSpeed = {};
    for (auto& speeds : rules.MoveSpeedPerTerrainTypeAndUnit) speeds[0] = 0;  // it cannot move
    world.flags.PlayerControlled = {c.playerControlled, false};
    auto& unit = world.Place(kSide0, 0, kHere);
    unit.Order = OrderType::Move;  // a move order already given, towards a far objective
    unit.OrderBit4 = true;
    unit.Objective = {40, 4};
    unit.Fatigue = c.fatigue;
    unit.SupplyLevel = c.supply;
    unit.Formation = c.formation;
    EnemyNextDoor(world);
    world.terrainTypes.showUnit(world.units[kSide1][0]);

    const auto updated = UpdateFromSlotZero(world);
    const bool attacked = std::ranges::any_of(updated.sent, [](const sim::Message& m) {
      return std::holds_alternative<sim::UnitAttack>(m);
    });
    const std::string label = fmt::format("{} {} {} {} {}", c.enemyScore, c.playerControlled,
                                          c.fatigue, c.supply, c.formation);
    EXPECT_EQ(attacked, c.attacks) << label;
    const bool triggered = c.enemyScore > 8 && !c.playerControlled;
    EXPECT_EQ(world.units[kSide0][0].Order, triggered ? OrderType::Attack : OrderType::Move)
        << label;
    EXPECT_EQ(world.units[kSide0][0].TargetFormation, triggered ? kOther : c.formation) << label;
  }
}

TEST(UpdateUnit, FormationChanges) {
  struct Case {
    int64_t formation, target, growSpeed, shrinkSpeed, after;
  };
  for (auto c : {
           Case{2, 5, 16, 0, 5},  // bit 4 set: the whole change at once
           Case{2, 5, 15, 0, 3},  // otherwise one step at most, here surely
           Case{2, 5, 0, 16, 2},  // a growing formation reads row 0
           Case{5, 2, 16, 0, 5},  // a shrinking one row 1
           Case{5, 2, 0, 31, 2},  //
           Case{5, 2, 0, 0, 5},   // a speed of 0 never changes it
       }) {
    AIWorld world;
    world.rules.FormationChangeSpeed[0].fill(c.growSpeed);
    world.rules.FormationChangeSpeed[1].fill(c.shrinkSpeed);
    auto& unit = QuietUnit(world);
    unit.Formation = c.formation;
    unit.TargetFormation = c.target;
    unit.LongRangeAttack = true;
    UpdateFromSlotZero(world);
    EXPECT_EQ(world.units[kSide0][0].Formation, c.after) << c.formation << " " << c.target;
    EXPECT_EQ(world.units[kSide0][0].LongRangeAttack, c.after == c.formation);
  }
}

TEST(UpdateUnit, FatigueRecoversDoubleWithASupplyLineAndNoContact) {
  struct Case {
    int64_t fatigue;
    bool supplyLine, enemyNextDoor;
    int64_t after;
  };
  for (auto c : {Case{50, true, false, 40}, Case{50, false, false, 45}, Case{50, true, true, 45},
                 Case{7, true, false, 0}}) {
    AIWorld world;
    world.rules.RecoveryRate[0] = 5;
    auto& unit = QuietUnit(world);
    unit.Fatigue = c.fatigue;
    unit.HasSupplyLine = c.supplyLine;
    if (c.enemyNextDoor) EnemyNextDoor(world);
    UpdateFromSlotZero(world);
    EXPECT_EQ(world.units[kSide0][0].Fatigue, c.after)
        << c.fatigue << c.supplyLine << c.enemyNextDoor;
  }
}

TEST(UpdateUnitDeathTest, AUnitOffTheMapIsAnInternalError) {
  AIWorld world;
  auto& unit = world.Place(kSide0, 0, {200, 4});
  unit.Name = "1ST";
  unit.TypeName = "INFANTRY";
  sim::ThreadMessageSync sync;  // the update stops before any exchange
  EXPECT_DEATH(world.Opponent().UpdateUnit(0, false, sync),
               "1ST INFANTRY@\\(\\{200 4\\}\\):Side: 0");
}

}  // namespace
}  // namespace halvorn::ai
