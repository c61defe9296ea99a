#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/coords.h"

namespace halvorn::data {

struct offset {
  int64_t dx = 0;
  int64_t dy = 0;
  bool operator==(const offset&) const = default;
};

struct offsetWithAngle {
  int64_t dx = 0;
  int64_t dy = 0;
  double angle = 0;
};

// All (dx, dy) in -2..2 by -2..2, nearest first: by dx²+dy², then dy, then dx.
extern const std::array<offset, 25> squareTilingOffsets;

// The hex tile, its six neighbours and its outer ring, in unit coordinates: indices 0..11 walk
// the outer ring clockwise from straight above, 12..17 the neighbours clockwise from
// down-left, 18 is the tile itself.
extern const std::array<offsetWithAngle, 19> hexOffsets;

int64_t hexDistance(int64_t dx, int64_t dy);

// Stops the program: an index beyond the neighbour table named.
[[noreturn]] void BadNeighbourIndex(const char* table, int i);

// Neighbour i (0..5) of a tile, or the tile itself for i = 6: down-left, left, up-left,
// up-right, right, down-right. Inline: the opponent asks for neighbours all the time.
inline offset hexNeighbourOffset(int i) {
  if (i < 0 || i >= 7) [[unlikely]] {
    BadNeighbourIndex("hex neighbour", i);
  }
  const offsetWithAngle& entry = hexOffsets[static_cast<size_t>(12 + i)];
  return {entry.dx, entry.dy};
}
inline UnitCoords IthNeighbour(UnitCoords xy, int i) {
  const offset d = hexNeighbourOffset(i);
  return {xy.X + d.dx, xy.Y + d.dy};
}
// The entry i (0..18) of hexOffsets.
inline offset LongRangeHexNeighbourOffset(int i) {
  if (i < 0 || i >= 19) [[unlikely]] {
    BadNeighbourIndex("long range hex neighbour", i);
  }
  const offsetWithAngle& entry = hexOffsets[static_cast<size_t>(i)];
  return {entry.dx, entry.dy};
}
offset SmallMapOffsets(int i);
offset TinyMapOffsets(int i);

// The twelfth of the compass (0..11) in which (dx, dy) points; odd values lie on a neighbour
// direction, even values between two.
int directionIndex(int64_t dx, int64_t dy);

// The neighbour of `from` in the direction of `towards`; `variant` (0..3) chooses between the
// two neighbours around a direction and how far to turn.
UnitCoords FirstNeighbourFromTowards(UnitCoords from, UnitCoords towards, int variant);

}  // namespace halvorn::data
