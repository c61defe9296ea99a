#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atr/file_system.h"
#include "base/byte_reader.h"
#include "base/result.h"
#include "data/coords.h"
#include "data/game.h"
#include "data/side.h"

namespace halvorn::data {

struct City {
  Side Owner = kSide0;        // the side holding the city
  int64_t VictoryPoints = 0;  // 0-63; a city with 0 points counts as no city
  UnitCoords XY;
  uint8_t VariantBitmap = 0;  // bit v set: the city is left out of variant v
  std::string Name;

  bool operator==(const City&) const = default;
};

using Cities = std::vector<City>;

// A scenario's cities and the 16 x 16 coefficient table of the computer opponent, indexed
// Coeffs[a][b].
struct Terrain {
  data::Cities Cities;
  std::array<std::array<int64_t, 16>, 16> Coeffs = {};

  // True when a city with more than 0 victory points stands at xy.
  bool IsCityAt(UnitCoords xy) const;
  // The first city in list order with more than 0 victory points at xy, or nullptr. The
  // caller may change it (a captured city changes its owner).
  City* FindCityAt(UnitCoords xy);
  const City* FindCityAt(UnitCoords xy) const;
};

// Reads a .TER file, packed in a game with GameRules::packedFiles.
Result<Terrain> ReadTerrain(const atr::FileSystem& fsys, std::string_view filename, Game game);

// Parses unpacked .TER data: 48 city records of 16 bytes, then up to 256 coefficient bytes
// stored column by column (missing ones count as 0).
Result<Terrain> ParseTerrain(std::span<const uint8_t> data);

// Reads one 16-byte city record; an empty record, or one whose name is blank, gives no city.
Result<std::optional<City>> ParseCity(ByteReader& reader);

// The cities' owners and victory points as a save file stores them: a count byte, then one
// byte per city with the owner in bit 6 and the victory points in bits 0-5. Fails for more
// than 255 cities.
Result<void> WriteOwnerAndVictoryPoints(const Cities& cities, std::vector<uint8_t>& out);

// Reads back what WriteOwnerAndVictoryPoints wrote into the cities already in the list; the
// count must match the list's length.
Result<void> ReadOwnerAndVictoryPoints(Cities& cities, ByteReader& reader);

}  // namespace halvorn::data
