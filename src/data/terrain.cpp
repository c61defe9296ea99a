/*
 * Turns terrain data into a list of cities and a coefficient table, finds cities by position, and
 * saves and restores what changes about them. ReadTerrain unpacks the file where the game's rules
 * ask for it, and ParseTerrain then takes cities and coefficients from one reader, in that order.
 * Saved owners and points are matched to cities by list position alone, so the list must be loaded
 * first and keep its order.
 */
#include "data/terrain.h"

#include <algorithm>
#include <utility>

#include "data/bits.h"
#include "data/game_rules.h"
#include "data/packed.h"

namespace halvorn::data {
namespace {

constexpr int kCityRecords = 48;
constexpr size_t kCityRecordSize = 16;
constexpr size_t kCoeffsSize = 256;

// Drops spaces and zero bytes at the end only. A name of nothing but padding becomes empty, which
// ParseCity takes as no city.
std::string TrimmedName(std::span<const uint8_t> bytes) {
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == 0)) {
    bytes = bytes.first(bytes.size() - 1);
  }
  return {bytes.begin(), bytes.end()};
}

}  // namespace

bool Terrain::IsCityAt(UnitCoords xy) const {
  return FindCityAt(xy) != nullptr;
}

const City* Terrain::FindCityAt(UnitCoords xy) const {
  auto city = std::ranges::find_if(
      Cities, [xy](const City& c) { return c.VictoryPoints > 0 && c.XY == xy; });
  return city == Cities.end() ? nullptr : &*city;
}

City* Terrain::FindCityAt(UnitCoords xy) {
  // The cast only takes off the const that as_const put on, as this object is not const here.
  return const_cast<City*>(std::as_const(*this).FindCityAt(xy));
}

Result<std::optional<City>> ParseCity(ByteReader& reader) {
  auto record = TRY(reader.Bytes(kCityRecordSize));
  const auto& r = record;
  std::string name = TrimmedName(r.subspan(4));
  // The 16 bytes are already consumed, so a skipped record still leaves the reader at the next
  // one.
  if ((r[0] & 0x80) == 0 || name.empty()) return std::nullopt;
  // A first byte of 0xC5 gives a city of side 1 with 5 victory points.
  return City{
      .Owner = kSides[Bit(r[0], 6)],
      .VictoryPoints = r[0] & 63,
      .XY = {r[1], r[2]},
      .VariantBitmap = r[3],
      .Name = std::move(name),
  };
}

Result<Terrain> ParseTerrain(std::span<const uint8_t> data) {
  ByteReader reader(data);
  Terrain terrain;
  for (int i = 0; i < kCityRecords; ++i) {
    auto city = TRY(ParseCity(reader));
    if (city) terrain.Cities.push_back(std::move(*city));
  }
  auto coeffs = reader.Rest();
  coeffs = coeffs.first(std::min(kCoeffsSize, coeffs.size()));
  // The low four bits of j pick the first index: byte 18 goes to Coeffs[2][1].
  for (size_t j = 0; j < coeffs.size(); ++j) terrain.Coeffs[j % 16][j / 16] = coeffs[j];
  return terrain;
}

Result<Terrain> ReadTerrain(const atr::FileSystem& fsys, std::string_view filename, Game game) {
  auto data = fsys.ReadFile(filename);
  if (!data) return Errorf("cannot open terrain file {} ({})", filename, data.error());
  if (GameRulesOf(game).packedFiles) {
    auto unpacked = TRY(UnpackFile(*data));
    *data = std::move(unpacked);
  }
  auto terrain = ParseTerrain(*data);
  if (!terrain) return Errorf("cannot parse terrain file {} ({})", filename, terrain.error());
  return terrain;
}

Result<void> WriteOwnerAndVictoryPoints(const Cities& cities, std::vector<uint8_t>& out) {
  if (cities.size() > 255) return Errorf("too many cities to encode {}", cities.size());
  out.push_back(static_cast<uint8_t>(cities.size()));
  for (const auto& city : cities) {
    // Side 1 with 5 points is written as 69. The mask keeps larger point values from spilling into
    // the owner bit.
    out.push_back(static_cast<uint8_t>(city.Owner.Index() << 6 | (city.VictoryPoints & 63)));
  }
  return {};
}

Result<void> ReadOwnerAndVictoryPoints(Cities& cities, ByteReader& reader) {
  auto count = TRY(reader.U8());
  // Checked before any city is changed. If the data ends later, the cities already read keep their
  // new values.
  if (count != cities.size()) {
    return Errorf("mismatched number of cities, {} vs {}", count, cities.size());
  }
  for (auto& city : cities) {
    auto byte = TRY(reader.U8());
    city.Owner = kSides[Bit(byte, 6)];
    city.VictoryPoints = byte & 63;
  }
  return {};
}

}  // namespace halvorn::data
