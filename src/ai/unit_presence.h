#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/units.h"

namespace halvorn::ai {

// Which units in the game stand on the hexes around a centre, taken in one pass over the unit
// lists: the objective searches ask about the hexes up to three steps from a unit thousands of
// times, and a question need not scan every unit again. It answers as the lists' own queries
// do (the first unit of a side in list order); a hex beyond its reach is asked of the lists.
// Taken and used while no unit moves, enters or leaves the game.
class UnitPresence {
 public:
  UnitPresence(const data::Units& units, data::UnitCoords centre);

  // The first unit of the side in the game on xy, or null. `passedOver`, an entry of the side's
  // list, is counted as out of the game (a unit looking at the hexes around it without itself).
  // Inline: the searches ask this millions of times in a game.
  const data::Unit* UnitOfSideAt(data::UnitCoords xy, int64_t side,
                                 const data::Unit* passedOver = nullptr) const {
    const int64_t cell = cellOf(xy, centre_);
    if (cell < 0 || (side != 0 && side != 1)) return askTheLists(xy, side, passedOver);
    const size_t s = static_cast<size_t>(side);
    for (int8_t index : first_[s][static_cast<size_t>(cell)]) {
      if (index == kNone) return nullptr;
      const data::Unit* unit = lists_[s] + index;
      if (unit != passedOver) return unit;
    }
    return nullptr;
  }
  bool IsUnitOfSideAt(data::UnitCoords xy, int64_t side,
                      const data::Unit* passedOver = nullptr) const {
    return UnitOfSideAt(xy, side, passedOver) != nullptr;
  }

 private:
  // How far it reaches from the centre: unit columns (two per hex) and rows.
  static constexpr int64_t kReachX = 8;
  static constexpr int64_t kReachY = 4;
  static constexpr int64_t kColumns = 2 * kReachX + 1;
  static constexpr int64_t kRows = 2 * kReachY + 1;
  static constexpr size_t kCells = kColumns * kRows;
  static constexpr int8_t kNone = -1;

  // The cell of xy in the window around the centre, or -1 beyond the reach.
  static int64_t cellOf(data::UnitCoords xy, data::UnitCoords centre) {
    const int64_t column = xy.X - centre.X + kReachX;
    const int64_t row = xy.Y - centre.Y + kReachY;
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return -1;
    return row * kColumns + column;
  }
  // A hex beyond the reach, or a side other than 0 and 1: the lists' own scan.
  const data::Unit* askTheLists(data::UnitCoords xy, int64_t side,
                                const data::Unit* passedOver) const;

  const data::Units& units_;
  data::UnitCoords centre_;
  std::array<const data::Unit*, 2> lists_;
  // Per side and cell, the list indices of the first two units in the game standing there: one
  // of them may be passed over.
  std::array<std::array<std::array<int8_t, 2>, kCells>, 2> first_;
};

}  // namespace halvorn::ai
