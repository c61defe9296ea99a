#include "ai/ai.h"
#include "data/geometry.h"
#include "data/numeric.h"

namespace halvorn::ai {

using data::Abs;
using data::Clamp;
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

// A cell of the 16 x 16 grid, or a place off it.
struct Cell {
  int64_t x = 0, y = 0;

  Cell plus(data::offset d) const { return {x + d.dx, y + d.dy}; }
  bool isOnGrid() const { return onGrid(x, y, 16); }
};

// The cell that holds a hex.
Cell cellOf(UnitCoords xy) {
  return {xy.X / 8, xy.Y / 4};
}

// A side's entry of a 16 x 16 map for a cell on the grid.
template <typename Map>
auto& at(Map& map, Side side, Cell cell) {
  return map[side.Index()][static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
}

// The player's order stands unless the unit acts on its own initiative.
std::pair<OrderType, bool> playerOrder(Unit& unit) {
  if (!unit.HasLocalCommand &&
      (unit.Order == OrderType::Defend || unit.Order == OrderType::Move || unit.Objective.X != 0)) {
    return {OrderType::Reserve, false};
  }
  unit.HasLocalCommand = true;
  return {unit.Order, true};
}

}  // namespace

// A 4 x 4 block of cells and the index of its offset from the unit's block.
struct AI::Block {
  int64_t x = 0, y = 0;
  int index = 0;
};

// The unit's share of its cell in the troop and hold maps.
struct AI::UnitWeight {
  int64_t strength = 0;
  int64_t defence = 0;
};

// What the influence maps hold for one cell, seen from one side.
struct AI::CellForces {
  int64_t friendly = 0;         // own troops
  int64_t enemy = 0;            // enemy troops
  int64_t ownHold = 0;          // the mean of the own hold and troops
  int64_t enemyHold = 0;        // the mean of the enemy's troops and hold
  int64_t enemyNear = 0;        // half the enemy troops in the cell, and a share of those around it
  int64_t ownWorth = 0;         // the cell's worth to the own side
  int64_t enemyWorth = 0;       // and to the enemy
  bool enemyHoldsCell = false;  // the enemy has hold there

  // The same cell with the unit in it.
  CellForces withUnit(UnitWeight weight) const {
    CellForces cell = *this;
    cell.friendly += weight.strength;
    cell.ownHold += weight.defence;
    return cell;
  }
};

// The gain of having the unit in a cell, and the order the cell suggests.
struct AI::CellValue {
  int64_t gain = 0;
  OrderType order = OrderType::Reserve;
};

// The cell the tactical evaluation found best, by its offset from the unit's cell, and the own
// cell's order and score.
struct AI::CellChoice {
  data::offset best{};
  int64_t bestScore = kWorst;
  OrderType ownOrder = OrderType::Reserve;
  int64_t ownScore = 0;
};

std::pair<OrderType, bool> AI::bestOrder(Unit& unit, int64_t& numEnemyNeighbours) {
  if (commanderFlags->PlayerControlled[unit.Side.Index()]) return playerOrder(unit);
  if (unit.OrderBit4) return {unit.Order, true};
  if (update != unit.Side) reinitSmallMapsAndSuch(unit.Side);

  // Far march: with no enemy troops around, head for the most promising 4 x 4 block.
  if (enemyTroopsAround(unit) == 0 && mayMarchFar(unit) && marchFar(unit)) {
    return {OrderType::Reserve, false};
  }

  // Tactical evaluation, with the unit taken out of its own cell in the maps.
  const UnitWeight weight = weightInCell(unit);
  takeOutOfOwnCell(unit, weight);
  const CellChoice choice = bestCell(unit, weight, numEnemyNeighbours);
  unit.OrderBit4 = true;

  // Short of supply: fall back on the supply unit.
  if (isShortOfSupply(unit)) {
    fallBackOnSupplyUnit(unit, numEnemyNeighbours);
    return {OrderType::Reserve, false};
  }
  if (!movesToBestCell(unit, choice)) return stayInOwnCell(unit, weight, choice.ownOrder);
  return moveToCell(unit, weight, choice.best, numEnemyNeighbours);
}

int64_t AI::enemyTroopsAround(const Unit& unit) const {
  const Side enemySide = unit.Side.Other();
  const Cell own = cellOf(unit.XY);
  int64_t troops = 0;
  for (int i = 0; i <= 8; ++i) {
    const Cell cell = own.plus(data::SmallMapOffsets(i));
    if (cell.isOnGrid()) troops += at(map0, enemySide, cell);
  }
  return troops;
}

bool AI::mayMarchFar(const Unit& unit) const {
  const size_t type = typeIndex(unit);
  return unit.HasSupplyLine &&
         (gameRules().unitMask0TypesStay ? !scenarioData->UnitMask0[type]
                                         : scenarioData->UnitScores[type] <= 7);
}

bool AI::marchFar(Unit& unit) {
  const Block block = mostPromisingBlock(unit);
  if (block.index == 0) return false;
  unit.TargetFormation = 0;
  unit.OrderBit4 = false;
  unit.Order = OrderType::Reserve;
  // The unit's troops move from its block to the target block in the block troop map.
  auto& blockTroops = map2_0[unit.Side.Index()];
  const int64_t tx = unit.XY.X / 32, ty = unit.XY.Y / 16;
  const int64_t troops = (unit.MenCount + unit.TankCount + 8) / 16;
  if (onGrid(tx, ty, 4)) {
    int64_t& own = blockTroops[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
    own = Abs(own - troops);
  }
  blockTroops[static_cast<size_t>(block.x)][static_cast<size_t>(block.y)] += troops;
  unit.Objective = {32 * block.x + 16, 16 * block.y + 8};
  if (const int64_t spread = gameRules().marchObjectiveSpread; spread > 0) {
    unit.Objective.X += 2 * Rand(*rand, spread);
  }
  return true;
}

AI::Block AI::mostPromisingBlock(const Unit& unit) const {
  const size_t own = unit.Side.Index(), enemy = unit.Side.Other().Index();
  const int64_t tx = unit.XY.X / 32, ty = unit.XY.Y / 16;
  int64_t bestValue = kWorst;
  Block best;
  for (int i = 0; i <= 8; ++i) {
    const data::offset d = data::TinyMapOffsets(i);
    const int64_t x = tx + d.dx, y = ty + d.dy;
    if (!onGrid(x, y, 4)) continue;
    const size_t bx = static_cast<size_t>(x), by = static_cast<size_t>(y);
    const int64_t lead = Clamp(map2_0[own][bx][by] - map2_0[enemy][bx][by], 10, 9999);
    int64_t value = (map2_1[own][bx][by] + map2_1[enemy][bx][by]) * 16 / lead;
    value = value * cellWeight({unit.XY.X / 4, unit.XY.Y / 4}, i) / 8;
    if (i == 0) value *= 2;
    if (value > bestValue) {
      bestValue = value;
      best = {x, y, i};
    }
  }
  return best;
}

AI::UnitWeight AI::weightInCell(const Unit& unit) const {
  const int64_t strength = (unit.MenCount + unit.TankCount + 4) / 8;
  if (scenarioData->UnitScores[typeIndex(unit)] > 7) return {1, 1};
  return {strength, defenceOf(unit, strength)};
}

void AI::takeOutOfOwnCell(const Unit& unit, UnitWeight weight) {
  const Cell own = cellOf(unit.XY);
  if (!own.isOnGrid()) return;
  int64_t& troops = at(map0, unit.Side, own);
  int64_t& hold = at(map3, unit.Side, own);
  troops = Clamp(troops - weight.strength, 0, 255);
  hold = Clamp(hold - weight.defence, 0, 255);
}

void AI::putBackIntoOwnCell(const Unit& unit, UnitWeight weight) {
  const Cell own = cellOf(unit.XY);
  if (!own.isOnGrid()) return;
  at(map0, unit.Side, own) += weight.strength;
  at(map3, unit.Side, own) += weight.defence;
}

AI::CellChoice AI::bestCell(const Unit& unit, UnitWeight weight,
                            int64_t& numEnemyNeighbours) const {
  CellChoice choice;
  for (int i = 0; i <= 8; ++i) {
    const data::offset d = data::SmallMapOffsets(i);
    if (!cellOf(unit.XY).plus(d).isOnGrid()) continue;
    const CellValue value = cellValue(unit, weight, i, numEnemyNeighbours);
    const int64_t score = value.gain * cellWeight(unit.XY, i) / 8;
    if (i == 0) {
      choice.ownOrder = value.order;
      choice.ownScore = score;
    }
    if (score > choice.bestScore) {
      choice.bestScore = score;
      choice.best = d;
    }
    // The nearer cells suffice when enemies are next to the unit or its own cell has an order.
    if (numEnemyNeighbours + (choice.ownOrder != OrderType::Reserve ? 1 : 0) >= i + 2) break;
  }
  return choice;
}

AI::CellValue AI::cellValue(const Unit& unit, UnitWeight weight, int i,
                            int64_t& numEnemyNeighbours) const {
  const CellForces without = cellForces(unit, data::SmallMapOffsets(i));
  const CellForces with = without.withUnit(weight);
  OrderType order = without.enemyHoldsCell ? OrderType::Attack : OrderType::Reserve;
  order = orderAfterPass(unit, without, order, numEnemyNeighbours);
  order = orderAfterPass(unit, with, order, numEnemyNeighbours);
  CellValue value{passValue(unit, with, true) - passValue(unit, without, false), order};

  // An enemy in the cell of a city the unit stands on counts as two enemy neighbours.
  if (i == 0 && terrain->FindCityAt(unit.XY) != nullptr && without.enemy > 0) {
    numEnemyNeighbours = 2;
  }
  // Strong or worn-out units, and one that cannot hold its own cell, only weigh how well they
  // can hold a cell.
  if (weighsOnlyHolding(unit) || (i == 0 && cannotHoldOwnCell(unit, with))) {
    numEnemyNeighbours = -128;
    value = {with.ownHold - 2 * with.enemyHold, OrderType::Reserve};
  }
  return value;
}

AI::CellForces AI::cellForces(const Unit& unit, data::offset d) const {
  const Side own = unit.Side, enemySide = own.Other();
  const Cell cell = cellOf(unit.XY).plus(d);
  CellForces forces{
      .friendly = at(map0, own, cell),
      .enemy = at(map0, enemySide, cell),
      .ownHold = (at(map3, own, cell) + at(map0, own, cell)) / 2,
      .enemyHold = (at(map0, enemySide, cell) + at(map3, enemySide, cell)) / 2,
      .enemyNear = at(map0, enemySide, cell) / 2,
      .ownWorth = at(map1, own, cell),
      .enemyWorth = at(map1, enemySide, cell),
      .enemyHoldsCell = at(map3, enemySide, cell) > 0,
  };
  // The four cells beside it count a quarter, the four at its corners an eighth.
  for (int k = 1; k <= 8; ++k) {
    const Cell near = cell.plus(data::SmallMapOffsets(k));
    if (near.isOnGrid()) forces.enemyNear += at(map0, enemySide, near) / (k <= 4 ? 4 : 8);
  }
  return forces;
}

int64_t AI::attackRatio(const Unit& unit, const CellForces& cell) const {
  return ratio(cell.friendly, cell.enemyHold) + unit.General.Data1High +
         scenarioData->Data0High[typeIndex(unit)];
}

int64_t AI::holdRatio(const CellForces& cell) {
  return ratio(cell.ownHold, cell.enemyNear);
}

OrderType AI::orderAfterPass(const Unit& unit, const CellForces& cell, OrderType order,
                             int64_t numEnemyNeighbours) const {
  const int64_t attack = attackRatio(unit, cell), hold = holdRatio(cell);
  if (hold < 0) order = OrderType::Reserve;
  if (attack > 0 && numEnemyNeighbours > 0) order = OrderType::Attack;
  if (hold < 0 && cell.friendly > 0) order = OrderType::Defend;
  return order;
}

int64_t AI::passValue(const Unit& unit, const CellForces& cell, bool withUnit) const {
  const data::General& general = unit.General;
  const int64_t attack = attackRatio(unit, cell), hold = holdRatio(cell);
  int64_t value = 0;
  if (attack > 0) {
    // What the enemy's worth offers, halved when the enemy sees the unit coming.
    int64_t prize = cell.enemyWorth * attack;
    if (unit.SeenByEnemy) prize /= 2;
    value += scaled(prize, general.Data0_2, general.Data0_6);
    if (withUnit) value += divide(cell.ownWorth * 8, cell.friendly);
    if (cell.enemy > 0) value += scaled(attack, general.Data0_3, general.Data0_7) * cell.enemy;
  }
  if (hold < 0) {
    // What the own worth and troops risk.
    if (cell.enemy > 0) value += scaled(cell.ownWorth * hold, general.Data0_1, general.Data0_5);
    if (cell.friendly > 0) value += scaled(hold * cell.friendly, general.Data0_0, general.Data0_4);
  }
  return value;
}

bool AI::cannotHoldOwnCell(const Unit& unit, const CellForces& cell) const {
  const int64_t hold = holdRatio(cell);
  return unit.InContactWithEnemy && hold < 0 &&
         hold + unit.General.Data2High + scenarioData->Data0Low[typeIndex(unit)] < -9;
}

bool AI::weighsOnlyHolding(const Unit& unit) const {
  int64_t p = scenarioData->UnitScores[typeIndex(unit)] & ~int64_t{7};
  if (unit.InContactWithEnemy) p += unit.Fatigue / 16 + unit.Fatigue / 32;
  return p >= 8;
}

bool AI::isShortOfSupply(const Unit& unit) const {
  return unit.SupplyLevel < scenarioData->AvgDailySupplyUse * (unit.HasSupplyLine ? 1 : 2);
}

void AI::fallBackOnSupplyUnit(Unit& unit, int64_t numEnemyNeighbours) const {
  const auto& list = (*units)[unit.Side];
  const Unit* supplier = &list[static_cast<size_t>(unit.SupplyUnit)];
  if (!supplier->IsInGame) supplier = &list[static_cast<size_t>(supplier->SupplyUnit)];
  unit.Objective = supplier->XY;
  unit.Order = numEnemyNeighbours > 0 ? OrderType::Defend : OrderType::Move;
  unit.TargetFormation = 0;
  unit.OrderBit4 = false;
}

bool AI::movesToBestCell(const Unit& unit, const CellChoice& choice) const {
  if (choice.best == data::offset{}) return false;
  if (gameRules().unitMask0TypesStay && scenarioData->UnitMask0[typeIndex(unit)]) return false;
  return 4 * unit.Fatigue <= choice.bestScore - choice.ownScore;
}

std::pair<OrderType, bool> AI::stayInOwnCell(Unit& unit, UnitWeight weight, OrderType ownOrder) {
  OrderType order = unit.Fatigue > 64 ? OrderType::Defend : ownOrder;
  if (order == OrderType::Reserve) order = OrderType::Defend;
  putBackIntoOwnCell(unit, weight);
  unit.Order = order;
  return {order, true};
}

std::pair<OrderType, bool> AI::moveToCell(Unit& unit, UnitWeight weight, data::offset target,
                                          int64_t numEnemyNeighbours) {
  const Cell cell = cellOf(unit.XY).plus(target);
  const Side side = unit.Side;
  // Half the unit's strength joins the troops already there, and the cell's hold.
  if (at(map0, side, cell) > 0) at(map0, side, cell) += weight.strength / 2;
  at(map3, side, cell) += weight.strength / 2;
  // The objective: a hex near the middle of the cell, at random.
  unit.Objective.Y = (Rand(*rand, 2) + 4 * cell.y + 1) % 64;
  unit.Objective.X = (2 * (Rand(*rand, 2) + 4 * cell.x + 1) + unit.Objective.Y % 2) % 128;
  unit.Order = numEnemyNeighbours == 0 ? OrderType::Move : OrderType::Defend;
  return {OrderType::Move, true};
}

}  // namespace halvorn::ai
