/*
 * Keeps the bit sets per hex in step with the unit lists and counts neighbours from them. The
 * constructor begins with empty cells and runs a full sync. Once a list outgrows the sets,
 * questions go to the lists until a later Sync finds both short enough.
 */
#include "ai/unit_places.h"

namespace halvorn::ai {

using data::Unit;
using data::UnitCoords;

UnitPlaces::UnitPlaces(const data::Units& units)
    : units_(&units), cells_(static_cast<size_t>(kColumns * kRows)) {
  // Must come before Sync: a recorded 0 would name a real cell, and move() would skip a unit
  // standing there as unmoved.
  for (auto& side : recorded_) side.fill(kNowhere);
  Sync();
}

void UnitPlaces::Sync() {
  indexed_ =
      (*units_)[data::kSide0].size() <= kMaxUnits && (*units_)[data::kSide1].size() <= kMaxUnits;
  if (!indexed_) return;
  for (data::Side side : data::kSides) {
    // Goes past the end of a short list, so slots that fell away lose their bits.
    for (size_t i = 0; i < kMaxUnits; ++i) syncSlot(side, i);
  }
}

void UnitPlaces::SyncUnit(data::Side side, int64_t index) {
  const std::vector<Unit>& list = (*units_)[side];
  if (!indexed_ || list.size() > kMaxUnits) {
    indexed_ = false;
    return;
  }
  if (index < 0 || index >= static_cast<int64_t>(kMaxUnits)) return;
  syncSlot(side, static_cast<size_t>(index));
}

int64_t UnitPlaces::NeighbourUnitCount(UnitCoords xy, data::Side side) const {
  // The hexes with |dx| + 2 |dy| < 4: seven in the row, three above and three below.
  if (!indexed_ || cellOf({xy.X - 3, xy.Y - 1}) < 0 || cellOf({xy.X + 3, xy.Y + 1}) < 0) {
    return units_->NeighbourUnitCount(xy, side);
  }
  const size_t s = side.Index();
  int64_t count = 0;
  for (int64_t dy = -1; dy <= 1; ++dy) {
    const int64_t reach = dy == 0 ? 3 : 1;
    for (int64_t dx = -reach; dx <= reach; ++dx) {
      // Mostly none or one unit: clearing the lowest bit in turn counts them fastest.
      for (uint64_t set = cells_[static_cast<size_t>(cellOf({xy.X + dx, xy.Y + dy}))][s]; set != 0;
           set &= set - 1) {
        ++count;
      }
    }
  }
  return count;
}

const Unit* UnitPlaces::askTheLists(UnitCoords xy, data::Side side, const Unit* passedOver) const {
  for (const Unit& unit : (*units_)[side]) {
    if (unit.IsInGame && unit.XY == xy && &unit != passedOver) return &unit;
  }
  return nullptr;
}

}  // namespace halvorn::ai
