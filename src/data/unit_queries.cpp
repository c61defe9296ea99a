/*
 * Finds units by position and side, and counts those near a position. The lookups share one linear
 * scan that passes over units not in the game. UnitOfSideAt points into the side's list, so its
 * result lasts only while that list is unchanged; the optional results are copies.
 */
#include "data/geometry.h"
#include "data/numeric.h"
#include "data/units.h"

namespace halvorn::data {

int64_t Unit::Function15_distanceToObjective() const {
  return hexDistance(Objective.X - XY.X, Objective.Y - XY.Y);
}

namespace {

// The first unit of the list in the game at xy, without copying it.
const Unit* FirstInGameAt(const std::vector<Unit>& list, UnitCoords xy) {
  for (const Unit& unit : list) {
    if (unit.IsInGame && unit.XY == xy) return &unit;
  }
  return nullptr;
}

}  // namespace

std::optional<Unit> Units::FindUnitOfSideAt(UnitCoords xy, Side side) const {
  const Unit* unit = UnitOfSideAt(xy, side);
  return unit ? std::optional<Unit>(*unit) : std::nullopt;
}

const Unit* Units::UnitOfSideAt(UnitCoords xy, Side side) const {
  return FirstInGameAt((*this)[side], xy);
}

bool Units::IsUnitOfSideAt(UnitCoords xy, Side side) const {
  return FirstInGameAt((*this)[side], xy) != nullptr;
}

bool Units::IsUnitAt(UnitCoords xy) const {
  return IsUnitOfSideAt(xy, kSide0) || IsUnitOfSideAt(xy, kSide1);
}

std::optional<Unit> Units::FindUnitAt(UnitCoords xy) const {
  // Side 0 is asked first, so its unit is the answer if both sides have one at xy.
  if (auto unit = FindUnitOfSideAt(xy, kSide0)) return unit;
  return FindUnitOfSideAt(xy, kSide1);
}

int64_t Units::NeighbourUnitCount(UnitCoords xy, Side side) const {
  int64_t count = 0;
  for (const Unit& unit : (*this)[side]) {
    // Offsets (3,0) and (1,1) both give 3 and count; (4,0) and (0,2) give 4 and do not. A unit at
    // xy itself counts too.
    count += unit.IsInGame && Abs(unit.XY.X - xy.X) + 2 * Abs(unit.XY.Y - xy.Y) < 4;
  }
  return count;
}

}  // namespace halvorn::data
