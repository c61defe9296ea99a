#include <array>
#include <cstdint>

#include "ai/ai.h"
#include "data/geometry.h"
#include "data/numeric.h"

namespace halvorn::ai {

using data::Abs;
using data::Clamp;
using data::Rand;

namespace {

constexpr int64_t kUnreachable = 16001;

// The unit's own entry in its side's list: a search around the unit looks at the hexes as if
// that entry were out of the game.
const Unit* ListEntryOf(const data::Units& units, const Unit& unit) {
  return &units[unit.Side][static_cast<size_t>(unit.Index)];
}

// The cities with victory points on the hexes an objective search looks at (up to two hexes
// around its centre), taken in one pass over the cities: the search asks for each of its
// hexes. It answers as Terrain::FindCityAt does, and asks that beyond its reach.
class CitiesAround {
 public:
  CitiesAround(const data::Terrain& terrain, UnitCoords centre)
      : terrain_(terrain), centre_(centre) {
    for (const data::City& city : terrain.Cities) {
      if (city.VictoryPoints <= 0 || !inReach(city.XY)) continue;
      if (count_ == near_.size()) {
        count_ = kTooMany;
        break;
      }
      near_[count_++] = &city;
    }
  }

  const data::City* At(UnitCoords xy) const {
    if (count_ == kTooMany || !inReach(xy)) return terrain_.FindCityAt(xy);
    for (size_t i = 0; i < count_; ++i) {
      if (near_[i]->XY == xy) return near_[i];
    }
    return nullptr;
  }

 private:
  // Two hexes: four unit columns and two rows.
  bool inReach(UnitCoords xy) const {
    return Abs(xy.X - centre_.X) <= 4 && Abs(xy.Y - centre_.Y) <= 2;
  }
  static constexpr size_t kTooMany = SIZE_MAX;

  const data::Terrain& terrain_;
  UnitCoords centre_;
  std::array<const data::City*, 19> near_{};  // one per hex in reach, unless cities share one
  size_t count_ = 0;
};

}  // namespace

int64_t AI::updateUnitObjectiveAux(Unit& unit, int64_t weather) {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(unit);
  int64_t numEnemyNeighbours = places.NeighbourUnitCount(unit.XY, unit.Side.Other());
  if (numEnemyNeighbours == 0) unit.State4 = false;
  auto [order, ok] = bestOrder(unit, numEnemyNeighbours);
  if (!ok) return 0;
  unit.TargetFormation = formationFor(unit.Order, 1);
  int64_t score = 0;
  switch (order) {
    case OrderType::Attack:
      if (Objective target = bestAttackObjective(weather, numEnemyNeighbours, unit);
          target.xy.X >= 1) {
        unit.Objective = target.xy;
        score = target.score;
      }
      break;
    case OrderType::Reserve:
      unit.Objective.X = 0;
      break;
    case OrderType::Defend: {
      if (unit.Objective.X > 0) unit.Objective = unit.XY;
      const Objective position = bestDefenceObjective(unit);
      score = position.score;
      if (position.xy == unit.XY) {
        unit.TargetFormation = formationFor(unit.Order, 1);
      } else {
        unit.Objective = position.xy;
      }
      break;
    }
    case OrderType::Move:
      break;
  }

  // Ranged units may take up a target that is already under attack elsewhere.
  const int64_t range = 2 * rules.AttackRange[type];
  if (range <= 0 || (isWeatherBound(unit) && weather >= 2) || unit.Fatigue / 4 >= 32) return score;
  const auto& enemies = (*units)[unit.Side.Other()];
  for (int64_t i = 0; i <= 32 - unit.Fatigue / 4; ++i) {
    const size_t drawn = static_cast<size_t>(Rand(*rand, 64));
    if (drawn >= enemies.size()) continue;
    const Unit& e = enemies[drawn];
    const bool marked =
        gameRules().rangedTargetsSpotted ? e.SeenByEnemy : e.IsUnderAttack || e.State2;
    if (Abs(e.XY.X - unit.XY.X) / 2 + Abs(e.XY.Y - unit.XY.Y) <= range && marked) {
      unit.Objective = e.XY;
      unit.Order = OrderType::Attack;
      unit.Formation = formationFor(OrderType::Reserve, 2);
    }
  }
  return score;
}

Objective AI::bestAttackObjective(int64_t weather, int64_t numEnemyNeighbours, Unit& unit) {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(unit);
  const Side enemySide = unit.Side.Other();

  const size_t tt = static_cast<size_t>(terrainTypes->terrainTypeAt(unit.XY));
  const int64_t men = rules.TerrainMenAttack[tt] * unit.MenCount;
  const int64_t tanks = rules.Data16High[type] * rules.TerrainTankAttack[tt] * unit.TankCount / 4;
  int64_t base = (men + tanks) / 8;
  base = (255 - unit.Fatigue) * base / 256;
  base = (16 * rules.Data0High[type] + unit.Morale) * base / 128;
  const CitiesAround cities(*terrain, unit.XY);
  const int64_t strength = NeighbourScore(hexes->Arr144, unit.XY, unit.Side) * base / 8;

  // A unit in contact whose type cannot reach further only looks at the hexes next to it.
  const int first = numEnemyNeighbours > 0 && rules.Data200Low[type] < 3 ? 12 : 0;
  Objective best{{0, 0}, 16000};
  for (int j = first; j <= 18; ++j) {
    const data::offset d = data::LongRangeHexNeighbourOffset(j);
    const UnitCoords n{unit.XY.X + d.dx, unit.XY.Y + d.dy};
    if (!areUnitCoordsValid(n)) continue;
    int64_t s = 0;
    const data::Unit* enemy = places.UnitOfSideAt(n, enemySide);
    if (enemy) {
      const size_t et = static_cast<size_t>(terrainTypes->terrainTypeAt(n));
      const size_t enemyType = typeIndex(*enemy);
      const int64_t hold =
          (rules.TerrainMenDefence[et] * enemy->MenCount +
           rules.TerrainTankDefence[et] * enemy->TankCount * rules.Data16Low[enemyType] / 4) *
          rules.FormationMenDefence[formationIndex(*enemy)] / 8;
      const int64_t w =
          weather * gameRules().attackChoiceWeatherHalves * (rules.UnitMask2[type] ? 1 : 2) / 2;
      const int64_t m = Clamp(rules.UnitScores[enemyType] - w + (enemy->IsUnderAttack ? 18 : 14) +
                                  (enemy->State2 ? 8 : 0),
                              1, 32);
      s = enemy->Morale *
          ((255 - enemy->Fatigue) *
           (NeighbourScore(hexes->Arr144, n, enemy->Side) * (hold / m) / 8) / 256) /
          128;
    } else if ((n != unit.XY && ContainsVisibleUnit(n)) ||
               terrainTypes->terrainTypeAt(n) >= data::kBlockedTerrainType) {
      s = kUnreachable;
    } else {
      const size_t nt = static_cast<size_t>(terrainTypes->terrainTypeAt(n));
      const int64_t c =
          unit.TankCount < unit.MenCount ? rules.TerrainMenAttack[nt] : rules.TerrainTankAttack[nt];
      s = strength - 2 * NeighbourScore(hexes->Arr48, n, unit.Side, ListEntryOf(*units, unit)) + c;
    }
    if (j < 12) s *= 2;  // the outer ring
    if (const data::City* city = cities.At(n); city && city->Owner != unit.Side) {
      s = enemy ? s - city->VictoryPoints : -city->VictoryPoints;
    }
    if (s <= best.score) best = {n, s};
  }
  return best;
}

Objective AI::bestDefenceObjective(Unit& unit) {
  const data::Data& rules = *scenarioData;
  const size_t type = typeIndex(unit);
  int64_t score = -17536, ownValue = 0;
  int bestIndex = 0;
  // The hexes around the unit, as if it had left its place.
  const Unit* away = ListEntryOf(*units, unit);
  const CitiesAround cities(*terrain, unit.XY);
  // A strong or worn unit weighs only the ground and the neighbours; another the ground, the
  // cities and, where the game's rules say so, the neighbours too.
  const bool holdsOnly =
      rules.UnitScores[type] > 7 || 4 * unit.General.Data2High + unit.Fatigue > 96;
  for (int i = 0; i <= 6; ++i) {
    const UnitCoords n = data::IthNeighbour(unit.XY, i);
    if (!areUnitCoordsValid(n)) continue;
    const int64_t tt = terrainTypes->terrainTypeAt(n);
    int64_t v = -128;
    if ((n == unit.XY || !ContainsVisibleUnit(n, away)) && tt < data::kBlockedTerrainType) {
      const int64_t terrainDefence = rules.TerrainMenDefence[static_cast<size_t>(tt)];
      if (holdsOnly) {
        v = terrainDefence + 2 * NeighbourScore(hexes->Arr96, n, unit.Side, away);
      } else {
        v = terrainDefence;
        if (gameRules().defenceChoiceWeighsNeighbours) {
          v += 2 * NeighbourScore(hexes->Arr0, n, unit.Side, away);
        }
        if (const data::City* city = cities.At(n);
            city && !places.IsUnitOfSideAt(n, unit.Side, away)) {
          v += city->VictoryPoints;
        }
      }
    }
    if (v >= score) {
      score = v;
      bestIndex = i;
    }
    if (i == 6) ownValue = v;
  }
  int64_t margin = rules.FormationMenDefence[formationIndex(unit)] - 8;
  if (commanderFlags->PlayerControlled[unit.Side.Index()]) margin *= 2;
  const int choice = score < margin + ownValue ? 6 : bestIndex;
  return {data::IthNeighbour(unit.XY, choice), score};
}

}  // namespace halvorn::ai
