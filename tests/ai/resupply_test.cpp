/*
 * Checks how a unit draws supplies from its side's pool: which supply unit serves it, how far a
 * truck gets, how much arrives and what a failed supply costs the unit. The tests set up a
 * SupplyWorld, place a needy unit in slot 0 and supply units in other slots, and call Resupply,
 * which runs ResupplyUnit with a message interface. Results come back by three routes: the
 * returned unit, the pools changed in place, and the recorded messages, from which TruckMoves
 * picks the truck steps.
 */
#include <gtest/gtest.h>

#include "support/ai_world.h"

namespace halvorn::ai {
namespace {

using data::kSide0;
using data::kSide1;
using data::MapCoords;
using data::Side;
using testing::AIWorld;
using testing::WithInterface;

struct Resupplied {
  Unit unit;
  // Set when ResupplyUnit returned no unit; the unit field then holds the input as it was passed
  // in.
  bool stopped = false;
  std::vector<sim::Message> messages;
};

// The unit is passed as const and the outcome is returned in a separate one, so a test can still
// compare with the unit in the world. The pools are the caller's own array, and draws show up
// there.
Resupplied Resupply(AIWorld& world, const Unit& unit, std::array<int64_t, 2>& pools,
                    const std::function<bool(const sim::Message&)>& answer = nullptr) {
  Resupplied out;
  out.messages = WithInterface(
      [&](sim::MessageSync& sync) {
        auto resupplied = world.Opponent().ResupplyUnit(unit, pools, sync);
        out.stopped = !resupplied;
        out.unit = resupplied.value_or(unit);
      },
      answer);
  return out;
}

// Keeps the order in which the steps were sent, since tests read the route from consecutive moves;
// other kinds of message are skipped.
std::vector<sim::SupplyTruckMove> TruckMoves(const std::vector<sim::Message>& messages) {
  std::vector<sim::SupplyTruckMove> moves;
  for (const auto& message : messages) {
    if (auto move = std::get_if<sim::SupplyTruckMove>(&message)) moves.push_back(*move);
  }
  return moves;
}

// Trucks move at terrain speed 8 (256 / 9 = 28 points a hex) unless a test changes it. The
// side's pool, 1000, and the unit's level, 100, give (1000 - 200) / 16 = 50, cut to the
// maximum of 40.
struct SupplyWorld : AIWorld {
  std::array<int64_t, 2> pools = {1000, 1000};

  // Supply units default to type 5, above this minimum, so they qualify unless a test picks
  // another type.
  SupplyWorld() { rules.MinSupplyType = 3; }

  Unit& Needy(Side side = kSide0, UnitCoords xy = {10, 10}) {
    Unit& unit = Place(side, 0, xy);
    // Set beforehand so that a test can see the call clear it, which lets the unit choose an order
    // again.
    unit.OrderBit4 = true;
    return unit;
  }
  Unit& Supplier(Side side, int64_t index, UnitCoords xy, int64_t type = 5) {
    Unit& unit = Place(side, index, xy);
    unit.Type = type;
    return unit;
  }
};

TEST(ResupplyUnit, ATypeThatUsesNoSuppliesOrCannotMoveOnlyChoosesItsOrderAfresh) {
  // The two rules take opposite values, so each pass has just one reason for refusing supplies,
  // although the unit is at level 0 with a supply unit beside it.
  for (bool usesSupplies : {false, true}) {
    SupplyWorld world;
    world.rules.UnitUsesSupplies[0] = usesSupplies;
    world.rules.UnitCanMove[0] = !usesSupplies;
    Unit& unit = world.Needy();
    unit.SupplyLevel = 0;
    world.Supplier(kSide0, 4, {12, 10});
    Resupplied out = Resupply(world, unit, world.pools);
    // Comparing the whole unit also shows that supply line, fatigue and objective stay untouched.
    Unit expected = unit;
    expected.OrderBit4 = false;
    EXPECT_EQ(out.unit, expected);
    EXPECT_EQ(world.pools[0], 1000);
  }
}

TEST(ResupplyUnit, ASupplyUnitCloseByServesWithoutATruck) {
  struct Case {
    UnitCoords supplier;
    // The amount is the smallest of the pool's share, maxAmount and perType, but at least 0: 50,
    // 50 and 48 give 48, while a pool of 150 gives (150 - 200) / 16, raised to 0.
    int64_t pool, level, maxAmount, perType, amount;
  } cases[] = {
      {{12, 10}, 1000, 100, 50, 48, 48},  // a neighbour; (1000 - 200) / 16 = 50
      {{10, 12}, 1000, 100, 45, 48, 45},  // two rows straight below
      {{10, 10}, 520, 100, 50, 48, 20},   // the same hex; (520 - 200) / 16
      {{11, 9}, 150, 100, 50, 48, 0},     // never negative
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pool);
    SupplyWorld world;
    world.rules.MaxResupplyAmount = c.maxAmount;
    world.rules.UnitResupplyPerType[0] = c.perType;
    Unit& unit = world.Needy();
    unit.SupplyLevel = c.level;
    unit.HasSupplyLine = false;
    world.Supplier(kSide0, 4, c.supplier);
    world.pools[0] = c.pool;
    Resupplied out = Resupply(world, unit, world.pools);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(out.unit.SupplyLevel, c.level + c.amount);
    EXPECT_EQ(world.pools[0], c.pool - c.amount);
    // The line was cut before the call, so serving restores it, even in the case where the amount
    // is 0.
    EXPECT_TRUE(out.unit.HasSupplyLine);
    EXPECT_FALSE(out.unit.OrderBit4);
    EXPECT_EQ(out.unit.Fatigue, 0);
  }
}

TEST(ResupplyUnit, AnEmptyPoolServesNobody) {
  struct Case {
    // At level 0 fatigue rises by 64, from 10 to 74, and the objective becomes the supply unit's
    // hex. With 30 left, both stay as they were, though the supply line is lost all the same.
    int64_t pool, level, fatigue;
    UnitCoords objective;
  } cases[] = {
      {0, 0, 74, {12, 10}},  // out of supplies: tires and turns towards the supply unit
      {-5, 0, 74, {12, 10}},
      {0, 30, 10, {40, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pool);
    SupplyWorld world;
    Unit& unit = world.Needy();
    unit.SupplyLevel = c.level;
    unit.Fatigue = 10;
    unit.Objective = {40, 40};
    world.Supplier(kSide0, 4, {12, 10});
    world.pools[0] = c.pool;
    Resupplied out = Resupply(world, unit, world.pools);
    // A pool of -5 is brought up to 0 as well.
    EXPECT_EQ(world.pools[0], 0);
    EXPECT_EQ(out.unit.SupplyLevel, c.level);
    EXPECT_FALSE(out.unit.HasSupplyLine);
    EXPECT_EQ(out.unit.Fatigue, c.fatigue);
    EXPECT_EQ(out.unit.Objective, c.objective);
  }
}

TEST(ResupplyUnit, ATruckDrivesHexByHexWithinItsBudget) {
  // From (20, 10) to (12, 10) takes four steps of 28 points: a budget of 120 arrives with 8
  // points left to deliver, one of 100 runs out on the last step.
  for (int64_t budget : {120, 100}) {
    SCOPED_TRACE(budget);
    SupplyWorld world;
    world.rules.MaxSupplyTransportCost = budget;
    Unit& unit = world.Needy();
    unit.SupplyLevel = 0;
    // The last entry of the list: the one the search ends with when it finds nothing.
    const Unit& supplier = world.Supplier(kSide0, 63, {20, 10});
    // Shown first, so the check after the run can tell that its hex no longer holds a unit.
    world.terrainTypes.showUnit(supplier);
    Resupplied out = Resupply(world, unit, world.pools);

    auto moves = TruckMoves(out.messages);
    ASSERT_EQ(moves.size(), 4u);
    for (size_t i = 0; i < moves.size(); ++i) {
      // Messages use map columns, half the unit's x: 20 becomes 10, and each step west lowers it
      // by one.
      const int64_t x = 10 - static_cast<int64_t>(i);
      EXPECT_EQ(moves[i].XY0, (MapCoords{x, 10}));
      EXPECT_EQ(moves[i].XY1, (MapCoords{x - 1, 10}));
    }
    EXPECT_FALSE(world.terrainTypes.ContainsUnit({20, 10}));
    EXPECT_FALSE(world.terrainTypes.ContainsUnit({10, 10}));
    // Four moves are reported for both budgets, because the step that overruns is still sent: 100
    // - 3 x 28 leaves 16, too little for the fourth. Only the fatigue, supply line and level tell
    // the two apart.
    if (budget == 120) {
      EXPECT_EQ(out.unit.SupplyLevel, 40);
      EXPECT_TRUE(out.unit.HasSupplyLine);
      EXPECT_EQ(out.unit.Fatigue, 0);
    } else {
      EXPECT_EQ(out.unit.SupplyLevel, 0);
      EXPECT_FALSE(out.unit.HasSupplyLine);
      EXPECT_EQ(out.unit.Fatigue, 64);
      EXPECT_EQ(out.unit.Objective, (UnitCoords{20, 10}));
    }
  }
}

TEST(ResupplyUnit, TheEnemysSideSeesNoTrucks) {
  SupplyWorld world;
  world.rules.MaxSupplyTransportCost = 120;
  Unit& unit = world.Needy(kSide1);
  world.Supplier(kSide1, 7, {20, 10});
  Resupplied out = Resupply(world, unit, world.pools);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(out.unit.SupplyLevel, 140);
  // The 40 delivered comes out of side 1's own pool, and the other side's is untouched.
  EXPECT_EQ(world.pools, (std::array<int64_t, 2>{1000, 960}));
}

TEST(ResupplyUnit, AUnitOfTheLowestSupplyTypeDrawsFromHigherTypesWithADoubleBudget) {
  // MinSupplyType 3; a budget of 60 takes a truck three hexes, 120 four.
  struct Case {
    int64_t type;
    // The type 3 unit passes over this neighbour of its own type and waits for the truck from the
    // type 4 unit; the type 0 unit is served by it without a truck.
    bool supplierOfTypeThreeNextToIt;
    bool served;
    size_t truckSteps;
  } cases[] = {
      {3, true, true, 4},
      {0, true, true, 0},
      {0, false, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SupplyWorld world;
    world.rules.MaxSupplyTransportCost = 60;
    Unit& unit = world.Needy();
    unit.Type = c.type;
    if (c.supplierOfTypeThreeNextToIt) world.Supplier(kSide0, 1, {12, 10}, 3);
    world.Supplier(kSide0, 2, {20, 10}, 4);
    Resupplied out = Resupply(world, unit, world.pools);
    EXPECT_EQ(out.unit.HasSupplyLine, c.served);
    EXPECT_EQ(TruckMoves(out.messages).size(), c.truckSteps);
  }
}

TEST(ResupplyUnit, AnEnemyOnTheWayCutsTheLineAndTheNextSupplyUnitIsTried) {
  SupplyWorld world;
  Unit& unit = world.Needy();
  // This one is farther away but in the lower slot, and its truck sets out first.
  world.Supplier(kSide0, 1, {20, 10});
  world.Place(kSide1, 0, {18, 10});
  world.Supplier(kSide0, 2, {14, 10});
  Resupplied out = Resupply(world, unit, world.pools);
  auto moves = TruckMoves(out.messages);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].XY1, (MapCoords{9, 10}));  // onto the enemy
  EXPECT_EQ(moves[1].XY0, (MapCoords{7, 10}));  // the second supply unit's truck
  EXPECT_TRUE(out.unit.HasSupplyLine);
}

TEST(ResupplyUnit, AStopAnswerEndsTheRunAtOnceAndDrawsNothingFromThePool) {
  SupplyWorld world;
  world.rules.MaxSupplyTransportCost = 120;
  Unit& unit = world.Needy();
  world.Supplier(kSide0, 7, {20, 10});
  // The refusal comes at the first truck step, so one message is all that is sent.
  Resupplied out = Resupply(world, unit, world.pools, [](const sim::Message&) { return false; });
  EXPECT_TRUE(out.stopped);
  EXPECT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(world.pools[0], 1000);
}

TEST(ResupplyUnit, TrucksMoveWithTheSpeedsOfTheLowFourBitsOfMinSupplyType) {
  SupplyWorld world;
  world.rules.MinSupplyType = 0x13;  // type 3
  // On open ground (terrain type 1) a type-3 truck costs 256 / 256 = 1 a hex.
  world.rules.MoveSpeedPerTerrainTypeAndUnit[1][3] = 255;
  world.rules.MaxSupplyTransportCost = 5;  // four hexes and there, with one point left
  Unit& unit = world.Needy(kSide1);
  world.Supplier(kSide1, 7, {20, 10}, 4);
  Resupplied out = Resupply(world, unit, world.pools);
  EXPECT_TRUE(out.unit.HasSupplyLine);
  // One point left on arrival is enough for the full 40.
  EXPECT_EQ(out.unit.SupplyLevel, 140);
}

}  // namespace
}  // namespace halvorn::ai
