/*
 * Takes a snapshot of the units around a centre in one walk over both lists, and scans a list
 * directly for what the snapshot does not cover. Walking in ascending order puts the lowest index
 * first in each cell.
 */
#include "ai/unit_presence.h"

namespace halvorn::ai {

using data::Unit;
using data::UnitCoords;

UnitPresence::UnitPresence(const data::Units& units, UnitCoords centre)
    : units_(units), centre_(centre), lists_{units[0].data(), units[1].data()} {
  for (auto& side : first_) side.fill({kNone, kNone});
  for (size_t side = 0; side < 2; ++side) {
    const std::vector<Unit>& list = units[static_cast<int64_t>(side)];
    for (size_t i = 0; i < list.size(); ++i) {
      const Unit& unit = list[i];
      const int64_t cell = cellOf(unit.XY, centre);
      if (!unit.IsInGame || cell < 0) continue;
      std::array<int8_t, 2>& slots = first_[side][static_cast<size_t>(cell)];
      // Units 2, 5 and 9 on one hex leave {2, 5}: the third finds slots[1] taken and is dropped.
      int8_t& free = slots[0] == kNone ? slots[0] : slots[1];
      if (free == kNone) free = static_cast<int8_t>(i);
    }
  }
}

const Unit* UnitPresence::askTheLists(UnitCoords xy, int64_t side, const Unit* passedOver) const {
  for (const Unit& unit : units_[side]) {
    if (unit.IsInGame && unit.XY == xy && &unit != passedOver) return &unit;
  }
  return nullptr;
}

}  // namespace halvorn::ai
