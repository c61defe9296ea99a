/*
 * Sorts the square and hex offsets into fixed orders at start-up and turns a direction on the hex
 * map into a neighbour. The order of hexOffsets carries meaning: the neighbour lookups take
 * entries 12 to 18 by position, and FirstNeighbourFromTowards computes such a position from
 * directionIndex. A change to a sort or an angle therefore changes which tile an index names.
 */
#include "data/geometry.h"

#include <algorithm>
#include <cmath>

#include "base/fatal.h"

namespace halvorn::data {

namespace {

std::array<offset, 25> BuildSquareTilingOffsets() {
  std::array<offset, 25> offsets;
  size_t n = 0;
  for (int64_t dx = -2; dx <= 2; ++dx) {
    for (int64_t dy = -2; dy <= 2; ++dy) offsets[n++] = {dx, dy};
  }
  std::ranges::sort(offsets, [](const offset& a, const offset& b) {
    int64_t da = a.dx * a.dx + a.dy * a.dy, db = b.dx * b.dx + b.dy * b.dy;
    if (da != db) return da < db;
    if (a.dy != b.dy) return a.dy < b.dy;
    return a.dx < b.dx;
  });
  return offsets;
}

std::array<offsetWithAngle, 19> BuildHexOffsets() {
  std::array<offsetWithAngle, 19> offsets;
  size_t n = 0;
  for (int64_t dx = -4; dx <= 4; ++dx) {
    for (int64_t dy = -2; dy <= 4; ++dy) {
      // A step to a neighbour is (±2, 0) or (±1, ±1), so dx and dy of a tile have the same parity.
      // Together with the distance test this leaves 1 + 6 + 12 = 19 entries, exactly the size of
      // the array.
      if ((dx < 0 ? -dx : dx) % 2 != (dy < 0 ? -dy : dy) % 2) continue;
      int64_t distance = hexDistance(dx, dy);
      if (distance > 2) continue;
      // The negations are of the floating-point values, so that dx = 0 gives -0.0 and the
      // entry straight above gets the angle -pi, first of the outer ring.
      double x = static_cast<double>(dx), y = static_cast<double>(dy);
      double angle = distance == 2 ? std::atan2(-x, y) : distance == 1 ? std::atan2(x, -y) : 0.0;
      offsets[n++] = {dx, dy, angle};
    }
  }
  std::ranges::sort(offsets, [](const offsetWithAngle& a, const offsetWithAngle& b) {
    int64_t da = hexDistance(a.dx, a.dy), db = hexDistance(b.dx, b.dy);
    if (da != db) return da > db;
    return a.angle < b.angle;
  });
  return offsets;
}

}  // namespace

const std::array<offset, 25> squareTilingOffsets = BuildSquareTilingOffsets();
const std::array<offsetWithAngle, 19> hexOffsets = BuildHexOffsets();

int64_t hexDistance(int64_t dx, int64_t dy) {
  int64_t a = dx < 0 ? -dx : dx, b = dy < 0 ? -dy : dy;
  // A step to another row also moves one unit sideways; what is left of a costs one step per two
  // units. So (2, 2) is 2 steps away, and (3, 1) is (3 + 1 + 1) / 2 = 2.
  return b > a / 2 ? b : (a + b + 1) / 2;
}

void BadNeighbourIndex(const char* table, int i) {
  Fatalf("invalid {} index {}", table, i);
}

offset SmallMapOffsets(int i) {
  if (i < 0 || i >= 25) Fatalf("invalid small map offset index {}", i);
  return squareTilingOffsets[static_cast<size_t>(i)];
}

offset TinyMapOffsets(int i) {
  // The nearest-first order makes the first nine entries the 3 x 3 block around the centre.
  if (i < 0 || i >= 9) Fatalf("invalid tiny map offset index {}", i);
  return squareTilingOffsets[static_cast<size_t>(i)];
}

int directionIndex(int64_t dx, int64_t dy) {
  if (dy < 0) {
    if (dx < dy) return 0;
    if (dx == dy) return 1;
    if (-dy > dx) return 2;
    if (dx == -dy) return 3;
    return 4;
  }
  if (dy > 0) {
    if (dx > dy) return 6;
    if (dx == dy) return 7;
    if (dx > -dy) return 8;
    if (dx == -dy) return 9;
    return 10;
  }
  if (dx > 0) return 5;
  if (dx < 0) return 11;
  return 0;
}

UnitCoords FirstNeighbourFromTowards(UnitCoords from, UnitCoords towards, int variant) {
  int d = directionIndex(towards.X - from.X, towards.Y - from.Y);
  // For d = 2, straight up, variants 0 and 1 give 5 / 2 = 2 (up-left) and 6 / 2 = 3 (up-right);
  // for an odd d they agree. Variant 2 turns one neighbour anticlockwise from variant 0, here to
  // 1, and variant 3 one clockwise from variant 1, here to 4.
  int n = variant <= 1   ? (d + variant + 3) % 12 / 2
          : variant == 2 ? (d + 1) % 12 / 2
                         : (d + 6) % 12 / 2;
  return IthNeighbour(from, n);
}

}  // namespace halvorn::data
