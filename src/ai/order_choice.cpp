#include "ai/ai.h"
#include "data/geometry.h"
#include "data/numeric.h"

namespace halvorn::ai {

using data::Abs;
using data::Clamp;
using data::Max;
using data::Rand;

namespace {

constexpr int64_t kWorst = -17536;

// A division whose divisor comes from the influence maps, which a save file can make
// negative: a divisor of 0 counts as 1.
int64_t divide(int64_t a, int64_t b) {
  return a / (b == 0 ? 1 : b);
}

// How much better a side stands in a comparison of a with b: a positive ratio when a is the
// larger, a negative one otherwise, both limited to 16.
int64_t ratio(int64_t a, int64_t b) {
  if (a > b) return Clamp(divide((a + 1) * 8, b + 1) - 7, 0, 16);
  return -Clamp(divide((b + 1) * 8, a + 1) - 8, 0, 16);
}

// `value` doubled when `twice`, then halved when `half`.
int64_t scaled(int64_t value, bool twice, bool half) {
  if (twice) value *= 2;
  if (half) value /= 2;
  return value;
}

}  // namespace

std::pair<OrderType, bool> AI::bestOrder(Unit& unit, int64_t& numEnemyNeighbours) {
  const data::Data& rules = *scenarioData;
  const size_t side = static_cast<size_t>(unit.Side), enemySide = 1 - side;
  const size_t type = typeIndex(unit);

  if (commanderFlags->PlayerControlled[side]) {
    // The player's order stands unless the unit acts on its own initiative.
    if (!unit.HasLocalCommand && (unit.Order == OrderType::Defend ||
                                  unit.Order == OrderType::Move || unit.Objective.X != 0)) {
      return {OrderType::Reserve, false};
    }
    unit.HasLocalCommand = true;
    return {unit.Order, true};
  }

  if (unit.OrderBit4) return {unit.Order, true};
  if (update != unit.Side) reinitSmallMapsAndSuch(unit.Side);

  const int64_t sx = unit.XY.X / 8, sy = unit.XY.Y / 4;
  int64_t numEnemyTroops = 0;
  for (int i = 0; i <= 8; ++i) {
    const data::offset d = data::SmallMapOffsets(i);
    if (onGrid(sx + d.dx, sy + d.dy, 16)) {
      numEnemyTroops +=
          map0[enemySide][static_cast<size_t>(sx + d.dx)][static_cast<size_t>(sy + d.dy)];
    }
  }

  // Far march: with no enemy troops around, head for the most promising 4 x 4 block.
  if (numEnemyTroops == 0 && unit.HasSupplyLine &&
      (game == 2 ? !rules.UnitMask0[type] : rules.UnitScores[type] <= 7)) {
    const int64_t tx = unit.XY.X / 32, ty = unit.XY.Y / 16;
    int64_t bestValue = kWorst, bestX = 0, bestY = 0;
    int bestIndex = 0;
    for (int i = 0; i <= 8; ++i) {
      const data::offset d = data::TinyMapOffsets(i);
      const int64_t x = tx + d.dx, y = ty + d.dy;
      if (!onGrid(x, y, 4)) continue;
      const size_t bx = static_cast<size_t>(x), by = static_cast<size_t>(y);
      const int64_t diff = Clamp(map2_0[side][bx][by] - map2_0[enemySide][bx][by], 10, 9999);
      int64_t value = (map2_1[side][bx][by] + map2_1[enemySide][bx][by]) * 16 / diff;
      value = value * cellWeight({unit.XY.X / 4, unit.XY.Y / 4}, i) / 8;
      if (i == 0) value *= 2;
      if (value > bestValue) {
        bestValue = value;
        bestX = x;
        bestY = y;
        bestIndex = i;
      }
    }
    if (bestIndex != 0) {
      unit.TargetFormation = 0;
      unit.OrderBit4 = false;
      unit.Order = OrderType::Reserve;
      const int64_t t = (unit.MenCount + unit.TankCount + 8) / 16;
      if (onGrid(tx, ty, 4)) {
        int64_t& own = map2_0[side][static_cast<size_t>(tx)][static_cast<size_t>(ty)];
        own = Abs(own - t);
      }
      map2_0[side][static_cast<size_t>(bestX)][static_cast<size_t>(bestY)] += t;
      unit.Objective = {32 * bestX + 16, 16 * bestY + 8};
      if (game == 2) unit.Objective.X += 2 * Rand(*rand, 3);
      return {OrderType::Reserve, false};
    }
  }

  // Tactical evaluation: the value of each of the nine cells around the unit with the unit
  // in it, against the same cell without it.
  int64_t strength = (unit.MenCount + unit.TankCount + 4) / 8;
  int64_t defence =
      Max(rules.FormationMenDefence[formationIndex(unit)], 8) * strength / 8 *
      rules.TerrainMenDefence[static_cast<size_t>(terrainTypes->terrainTypeAt(unit.XY))] / 8;
  if (rules.UnitScores[type] > 7) strength = defence = 1;
  const bool ownCellOnGrid = onGrid(sx, sy, 16);
  if (ownCellOnGrid) {
    int64_t& troops = map0[side][static_cast<size_t>(sx)][static_cast<size_t>(sy)];
    int64_t& hold = map3[side][static_cast<size_t>(sx)][static_cast<size_t>(sy)];
    troops = Clamp(troops - strength, 0, 255);
    hold = Clamp(hold - defence, 0, 255);
  }
  const data::General& general = unit.General;
  int64_t bestValue = kWorst, ownOrder = 0, ownScore = 0;
  data::offset best{};
  for (int i = 0; i <= 8; ++i) {
    const data::offset d = data::SmallMapOffsets(i);
    const int64_t x = sx + d.dx, y = sy + d.dy;
    if (!onGrid(x, y, 16)) continue;
    const size_t cx = static_cast<size_t>(x), cy = static_cast<size_t>(y);
    int64_t friendly = map0[side][cx][cy];
    const int64_t enemy = map0[enemySide][cx][cy];
    int64_t ownHold = (map3[side][cx][cy] + friendly) / 2;
    const int64_t enemyHold = (enemy + map3[enemySide][cx][cy]) / 2;
    int64_t enemyNear = enemy / 2;
    for (int k = 1; k <= 8; ++k) {
      const data::offset e = data::SmallMapOffsets(k);
      if (onGrid(x + e.dx, y + e.dy, 16)) {
        enemyNear += map0[enemySide][static_cast<size_t>(x + e.dx)][static_cast<size_t>(y + e.dy)] /
                     (k <= 4 ? 4 : 8);
      }
    }

    int64_t cellOrder = map3[enemySide][cx][cy] > 0 ? 2 : 0;
    int64_t s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    bool cannotHoldOwnCell = false;
    for (int j = 0; j < 2; ++j) {
      const int64_t r1 = ratio(friendly, enemyHold) + general.Data1High + rules.Data0High[type];
      const int64_t r2 = ratio(ownHold, enemyNear);
      if (r1 > 0) {
        int64_t q = map1[enemySide][cx][cy] * r1;
        if (unit.SeenByEnemy) q /= 2;
        q = scaled(q, general.Data0_2, general.Data0_6);
        if (j == 1) q += divide(map1[side][cx][cy] * 8, friendly);
        s1 += q;
      }
      if (r2 < 0) {
        if (enemy > 0) s2 += scaled(map1[side][cx][cy] * r2, general.Data0_1, general.Data0_5);
        cellOrder = 0;
      }
      if (r1 > 0) {
        if (numEnemyNeighbours > 0) cellOrder = 2;
        if (enemy > 0) s3 += scaled(r1, general.Data0_3, general.Data0_7) * enemy;
      }
      if (r2 < 0 && friendly > 0) {
        s4 += scaled(r2 * friendly, general.Data0_0, general.Data0_4);
        cellOrder = 1;
      }
      if (r2 < 0 && i == 0 && j == 1 && r2 + general.Data2High + rules.Data0Low[type] < -9) {
        cannotHoldOwnCell = true;
      }
      if (j == 0) {
        s1 = -s1;
        s2 = -s2;
        s3 = -s3;
        s4 = -s4;
        friendly += strength;
        ownHold += defence;
      }
    }
    int64_t total = s1 + s2 + s3 + s4;

    if (i == 0 && terrain->FindCityAt(unit.XY) != nullptr && enemy > 0) numEnemyNeighbours = 2;
    int64_t p = rules.UnitScores[type] & ~int64_t{7};
    if (unit.InContactWithEnemy) p += unit.Fatigue / 16 + unit.Fatigue / 32;
    if (p >= 8 || (unit.InContactWithEnemy && cannotHoldOwnCell)) {
      // Strong or worn-out units, and one in contact that cannot hold its own cell even with
      // itself in it, only weigh how well they can hold a cell.
      numEnemyNeighbours = -128;
      total = ownHold - 2 * enemyHold;
      cellOrder = 0;
    }
    const int64_t score = total * cellWeight(unit.XY, i) / 8;
    if (i == 0) {
      ownOrder = cellOrder;
      ownScore = score;
    }
    if (score > bestValue) {
      bestValue = score;
      best = d;
    }
    if (numEnemyNeighbours + (ownOrder > 0 ? 1 : 0) >= i + 2) break;
  }
  unit.OrderBit4 = true;

  // Short of supply: fall back on the supply unit.
  const int64_t supplyUse = rules.AvgDailySupplyUse * (unit.HasSupplyLine ? 1 : 2);
  if (unit.SupplyLevel < supplyUse) {
    const auto& list = (*units)[unit.Side];
    const Unit* supplier = &list[static_cast<size_t>(unit.SupplyUnit)];
    if (!supplier->IsInGame) supplier = &list[static_cast<size_t>(supplier->SupplyUnit)];
    unit.Objective = supplier->XY;
    unit.Order = numEnemyNeighbours > 0 ? OrderType::Defend : OrderType::Move;
    unit.TargetFormation = 0;
    unit.OrderBit4 = false;
    return {OrderType::Reserve, false};
  }

  if (game == 2 && rules.UnitMask0[type]) best = {};
  // A move must gain more than four times the unit's fatigue.
  if (4 * unit.Fatigue > bestValue - ownScore) best = {};

  if (best == data::offset{}) {
    OrderType order = unit.Fatigue > 64 ? OrderType::Defend : static_cast<OrderType>(ownOrder);
    if (order == OrderType::Reserve) order = OrderType::Defend;
    if (ownCellOnGrid) {
      map0[side][static_cast<size_t>(sx)][static_cast<size_t>(sy)] += strength;
      map3[side][static_cast<size_t>(sx)][static_cast<size_t>(sy)] += defence;
    }
    unit.Order = order;
    return {order, true};
  }

  const size_t x = static_cast<size_t>(sx + best.dx), y = static_cast<size_t>(sy + best.dy);
  if (map0[side][x][y] > 0) map0[side][x][y] += strength / 2;
  map3[side][x][y] += strength / 2;
  unit.Objective.Y = (Rand(*rand, 2) + 4 * static_cast<int64_t>(y) + 1) % 64;
  unit.Objective.X =
      (2 * (Rand(*rand, 2) + 4 * static_cast<int64_t>(x) + 1) + unit.Objective.Y % 2) % 128;
  unit.Order = numEnemyNeighbours == 0 ? OrderType::Move : OrderType::Defend;
  return {OrderType::Move, true};
}

}  // namespace halvorn::ai
