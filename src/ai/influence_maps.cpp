#include "ai/ai.h"
#include "data/geometry.h"
#include "data/numeric.h"

namespace halvorn::ai {

using data::Abs;
using data::Clamp;
using data::Max;
using data::Min;
using data::Sign;

namespace {

using Grid16 = std::array<std::array<int64_t, 16>, 16>;

// The square offset table has 25 entries: a spread of radius 7 reaches its last one, so a
// larger unit score or victory point value must not radiate further.
constexpr int64_t kMaxSpreadRadius = 7;

// Adds `amount` to the cells (x, y) + SmallMapOffsets(0..last) that lie on the grid.
void addToCells(Grid16& map, int64_t x, int64_t y, int64_t last, int64_t amount) {
  for (int i = 0; i <= last; ++i) {
    const data::offset d = data::SmallMapOffsets(i);
    if (onGrid(x + d.dx, y + d.dy, 16)) {
      map[static_cast<size_t>(x + d.dx)][static_cast<size_t>(y + d.dy)] += amount;
    }
  }
}

}  // namespace

void AI::resetMaps() {
  map0 = map1 = map3 = {};
  map2_0 = map2_1 = {};
}

void AI::reinitSmallMapsAndSuch(Side currentSide) {
  resetMaps();
  const data::Data& rules = *scenarioData;
  const bool seesAll = commanderFlags->PlayerHasIntelligence[currentSide.Index()];
  for (Side side : data::kSides) {
    const size_t s = side.Index();
    for (const Unit& unit : (*units)[side]) {
      const size_t type = typeIndex(unit);
      const int64_t x = unit.XY.X / 8, y = unit.XY.Y / 4;
      if (!unit.IsInGame || rules.UnitMask4[type] || !onGrid(x, y, 16)) continue;
      if (side != currentSide && !seesAll && !unit.SeenByEnemy) continue;
      int64_t strength = unit.MenCount + unit.TankCount;
      int64_t defence = defenceOf(unit, strength);
      if (rules.UnitScores[type] > 7) strength = defence = 4;
      const size_t cx = static_cast<size_t>(x), cy = static_cast<size_t>(y);
      map0[s][cx][cy] += (strength + 4) / 8;
      map3[s][cx][cy] = Clamp(map3[s][cx][cy] + (defence + 4) / 8, 0, 255);
      if (unit.SupplyLevel - 1 > rules.AvgDailySupplyUse) {
        const int64_t r = Min(rules.UnitScores[type] / 4, kMaxSpreadRadius);
        if (r >= 1) {
          // Passes -1, 0 and 1 touch the own cell only; pass k >= 2 reaches ring k - 1.
          for (int64_t k = -1; k <= r; ++k) {
            addToCells(map1[s], x, y, (Abs(k) - Sign(Abs(k))) * 4, unit.IsUnderAttack ? 4 : 2);
          }
        }
      }
    }
  }

  for (const data::City& city : terrain->Cities) {
    const int64_t r = Min(city.VictoryPoints / 8, kMaxSpreadRadius);
    if (city.VictoryPoints == 0 || r <= 0) continue;
    const size_t owner = city.Owner.Index();
    const int64_t x = city.XY.X / 8, y = city.XY.Y / 4;
    if (onGrid(x, y, 16)) map3[owner][static_cast<size_t>(x)][static_cast<size_t>(y)] += 1;
    for (int64_t i = 1; i <= r; ++i) addToCells(map1[owner], x, y, 4 * (i - 1), 2);
  }

  for (size_t side = 0; side < 2; ++side) {
    for (size_t x = 0; x < 16; ++x) {
      for (size_t y = 0; y < 16; ++y) {
        map1[side][x][y] = map1[side][x][y] * terrain->Coeffs[x][y] / 8;
        map2_0[side][x / 4][y / 4] += map0[side][x][y];
        map2_1[side][x / 4][y / 4] += map1[side][x][y];
      }
    }
  }
}

int64_t AI::defenceOf(const Unit& unit, int64_t strength) const {
  const data::Data& rules = *scenarioData;
  return Max(rules.FormationMenDefence[formationIndex(unit)], 8) * strength / 8 *
         rules.TerrainMenDefence[static_cast<size_t>(terrainTypes->terrainTypeAt(unit.XY))] / 8;
}

int64_t AI::cellWeight(UnitCoords xy, int neighbourIndex) const {
  const data::offset d = data::SmallMapOffsets(neighbourIndex);
  const int64_t column = xy.X / 2 % 4, row = xy.Y % 4;
  if ((column == 1 || column == 2) && (row == 1 || row == 2)) {
    return 9 - 2 * (Abs(d.dx) + Abs(d.dy));  // xy lies in the middle of its cell
  }
  if (d.dx == 0 && d.dy == 0) return 9;
  // Otherwise the cells on the side of the cell's half in which xy lies weigh more.
  const int64_t ex = d.dx == 0 ? 0 : Abs(d.dx + (d.dx > 0 ? 1 : 0) - xy.X / 4 % 2);
  const int64_t ey = d.dy == 0 ? 0 : Abs(d.dy + (d.dy > 0 ? 1 : 0) - xy.Y / 2 % 2);
  return 10 - Min(ex, ey) - 2 * Max(ex, ey);
}

int64_t AI::NeighbourScore(const data::Hexes::Table& arr, UnitCoords xy, Side side,
                           const Unit* passedOver) const {
  // Each neighbour's kind: 2 an enemy stands on it; 1 an own unit, or it is blocked; else by
  // the two neighbours beside it (both next to xy and to it): 5 enemy and own, 4 enemy, 3 own,
  // 0 neither. Bit i of each set is neighbour i, so "beside" is a rotation of the ring.
  unsigned enemy = 0, own = 0, blocked = 0;
  for (int i = 0; i < 6; ++i) {
    const UnitCoords n = data::IthNeighbour(xy, i);
    const unsigned bit = 1u << i;
    const unsigned sides = places.SidesAt(n, passedOver);
    if (sides & UnitPlaces::SideBit(side.Other())) {
      enemy |= bit;
    } else if (sides & UnitPlaces::SideBit(side)) {
      own |= bit;
    } else if (terrainTypes->terrainOrUnitTypeAt(n) == data::kBlockedTerrainType) {
      blocked |= bit;
    }
  }
  const auto beside = [](unsigned set) {
    return ((set << 1) | (set >> 1) | (set << 5) | (set >> 5)) & 63u;
  };
  const unsigned open = 63u & ~(enemy | own | blocked);
  const unsigned enemyBeside = beside(enemy), ownBeside = beside(own);
  const std::array<unsigned, 6> kinds = {open & ~enemyBeside & ~ownBeside,
                                         own | blocked,
                                         enemy,
                                         open & ~enemyBeside & ownBeside,
                                         open & enemyBeside & ~ownBeside,
                                         open & enemyBeside & ownBeside};
  // The neighbours of each kind, counted by table: the machine need not have a count
  // instruction.
  static constexpr std::array<uint8_t, 64> kCount = [] {
    std::array<uint8_t, 64> count{};
    for (size_t set = 1; set < 64; ++set) count[set] = (set & 1) + count[set >> 1];
    return count;
  }();
  int64_t score = 0;
  for (size_t t = 0; t < 6; ++t) score += arr[t][kCount[kinds[t]]];
  return score;
}

}  // namespace halvorn::ai
