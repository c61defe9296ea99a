#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "data/map.h"
#include "data/units.h"

namespace halvorn::ai {

// Where the units in the game stand: per hex and side, the set of list indices of the side's
// units on it. The opponent asks "who stands here" for every hex it looks at; with the places a
// question is one lookup instead of a scan of a side's list, and it answers as the lists' own
// queries do (the first unit of the side in list order).
//
// The places follow the lists when told: Sync compares every unit's position and in-game state
// with the ones recorded and moves what changed; SyncUnit does the same for one unit, after the
// opponent stores it. Between two syncs the lists must not change a unit's place.
class UnitPlaces {
 public:
  explicit UnitPlaces(const data::Units& units);

  // Brings every unit's place up to date with the lists.
  void Sync();
  // Brings the place of the unit in slot (side, index) up to date; a slot beyond the lists'
  // size is taken as empty.
  void SyncUnit(data::Side side, int64_t index);

  // The first unit of the side in the game on xy, or null. `passedOver`, an entry of the side's
  // list, is counted as out of the game (a unit looking at the hexes around it without itself).
  const data::Unit* UnitOfSideAt(data::UnitCoords xy, data::Side side,
                                 const data::Unit* passedOver = nullptr) const {
    const int64_t cell = cellOf(xy);
    if (cell < 0 || !indexed_) return askTheLists(xy, side, passedOver);
    const uint64_t present = presentAt(cell, side, passedOver);
    return present == 0 ? nullptr
                        : &(*units_)[side][static_cast<size_t>(std::countr_zero(present))];
  }
  bool IsUnitOfSideAt(data::UnitCoords xy, data::Side side,
                      const data::Unit* passedOver = nullptr) const {
    return UnitOfSideAt(xy, side, passedOver) != nullptr;
  }
  // The bit of a side in the set SidesAt answers: bit 0 for side 0, bit 1 for side 1.
  static constexpr unsigned SideBit(data::Side side) { return 1u << side.Index(); }
  // Which sides have a unit in the game on xy, as a set of SideBit, `passedOver` counted as out
  // of the game. One lookup for both sides, for the neighbour score.
  unsigned SidesAt(data::UnitCoords xy, const data::Unit* passedOver) const {
    using data::kSide0, data::kSide1;
    const int64_t cell = cellOf(xy);
    if (cell < 0 || !indexed_) {
      return (askTheLists(xy, kSide0, passedOver) ? SideBit(kSide0) : 0u) |
             (askTheLists(xy, kSide1, passedOver) ? SideBit(kSide1) : 0u);
    }
    return (presentAt(cell, kSide0, passedOver) != 0 ? SideBit(kSide0) : 0u) |
           (presentAt(cell, kSide1, passedOver) != 0 ? SideBit(kSide1) : 0u);
  }
  bool IsUnitAt(data::UnitCoords xy) const {
    return IsUnitOfSideAt(xy, data::kSide0) || IsUnitOfSideAt(xy, data::kSide1);
  }
  // The side's units on xy or on one of its six neighbours, as Units::NeighbourUnitCount.
  int64_t NeighbourUnitCount(data::UnitCoords xy, data::Side side) const;

 private:
  // The places cover the map (two unit columns a tile); a position beyond, where a unit may
  // stand only by a disk's mistake, is asked of the lists.
  static constexpr int64_t kColumns = 2 * data::kMapSize;
  static constexpr int64_t kRows = data::kMapSize;
  // The indices a cell's set can hold; a longer list is not indexed and every question goes to
  // the lists.
  static constexpr size_t kMaxUnits = 64;
  static constexpr int32_t kNowhere = -1;

  static int64_t cellOf(data::UnitCoords xy) {
    if (xy.X < 0 || xy.X >= kColumns || xy.Y < 0 || xy.Y >= kRows) return kNowhere;
    return xy.Y * kColumns + xy.X;
  }
  // The cell a unit counts in: its own while it is in the game, else none.
  static int32_t placeOf(const data::Unit& unit) {
    return unit.IsInGame ? static_cast<int32_t>(cellOf(unit.XY)) : kNowhere;
  }
  // The set of a cell and side of the covered map, without `passedOver` when it is an entry of
  // the side's list.
  uint64_t presentAt(int64_t cell, data::Side side, const data::Unit* passedOver) const {
    const uint64_t present = cells_[static_cast<size_t>(cell)][side.Index()];
    if (present == 0 || passedOver == nullptr) return present;
    const std::vector<data::Unit>& list = (*units_)[side];
    const std::less<const data::Unit*> before;
    if (before(passedOver, list.data()) || !before(passedOver, list.data() + list.size())) {
      return present;
    }
    return present & ~(uint64_t{1} << (passedOver - list.data()));
  }
  // Brings slot i of the side's list up to date; a slot beyond the list is empty.
  void syncSlot(data::Side side, size_t i) {
    const std::vector<data::Unit>& list = (*units_)[side];
    move(side, i, i < list.size() ? placeOf(list[i]) : kNowhere);
  }
  // Moves slot (side, index) from its recorded cell to `cell`. Inline: a sync asks it for every
  // slot, and mostly nothing moved.
  void move(data::Side side, size_t index, int32_t cell) {
    const size_t s = side.Index();
    int32_t& recorded = recorded_[s][index];
    if (recorded == cell) return;
    const uint64_t bit = uint64_t{1} << index;
    if (recorded != kNowhere) cells_[static_cast<size_t>(recorded)][s] &= ~bit;
    if (cell != kNowhere) cells_[static_cast<size_t>(cell)][s] |= bit;
    recorded = cell;
  }
  // A hex the places do not cover: the lists' own scan.
  const data::Unit* askTheLists(data::UnitCoords xy, data::Side side,
                                const data::Unit* passedOver) const;

  const data::Units* units_;
  bool indexed_ = true;
  // Per cell, the sets of side 0 and side 1: bit i for the unit at index i of the list.
  std::vector<std::array<uint64_t, 2>> cells_;
  // Per side and slot, the cell recorded for it (kNowhere: not counted).
  std::array<std::array<int32_t, kMaxUnits>, 2> recorded_;
};

}  // namespace halvorn::ai
