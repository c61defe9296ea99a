#pragma once

#include <cstdint>

namespace halvorn::data {

// A tile of the terrain map: Y is the row from the top, X the index of the tile within its
// row. Even rows hold Width tiles, odd rows Width - 1, shifted right by half a tile.
struct MapCoords {
  int64_t X = 0;
  int64_t Y = 0;
  bool operator==(const MapCoords&) const = default;
};

// The position of a unit, an objective or a city: Y is the row, X counts half tiles
// (2 * column + |Y| mod 2), so X and Y of a real tile have the same parity.
struct UnitCoords {
  int64_t X = 0;
  int64_t Y = 0;
  bool operator==(const UnitCoords&) const = default;
};

constexpr UnitCoords ToUnitCoords(MapCoords m) {
  return {2 * m.X + (m.Y < 0 ? -m.Y : m.Y) % 2, m.Y};
}

// X / 2 rounded towards minus infinity.
constexpr MapCoords ToMapCoords(UnitCoords u) {
  return {u.X >= 0 ? u.X / 2 : (u.X - 1) / 2, u.Y};
}

}  // namespace halvorn::data
