#pragma once

#include <array>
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

// Neighbour i (0..5) of a tile, or the tile itself for i = 6: down-left, left, up-left,
// up-right, right, down-right.
offset hexNeighbourOffset(int i);
UnitCoords IthNeighbour(UnitCoords xy, int i);
offset LongRangeHexNeighbourOffset(int i);
offset SmallMapOffsets(int i);
offset TinyMapOffsets(int i);

// The twelfth of the compass (0..11) in which (dx, dy) points; odd values lie on a neighbour
// direction, even values between two.
int directionIndex(int64_t dx, int64_t dy);

// The neighbour of `from` in the direction of `towards`; `variant` (0..3) chooses between the
// two neighbours around a direction and how far to turn.
UnitCoords FirstNeighbourFromTowards(UnitCoords from, UnitCoords towards, int variant);

}  // namespace halvorn::data
