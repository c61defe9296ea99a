#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "atr/file_system.h"
#include "base/byte_reader.h"
#include "base/result.h"

namespace halvorn::data {

// One variant of a scenario: its length and victory conditions per side.
struct Variant {
  std::string Name;
  int64_t LengthInDays = 0;
  std::array<int64_t, 2> CriticalLocations = {};
  // The weight of side 1's losses in side 0's score, in eighths: the winner is found with
  // side 0's score as (side 1's men and tanks lost + 1) x Data3 / 8 (sim/score.cpp). Written
  // by mkdisk from scenario.txt's data3.
  int64_t Data3 = 0;
  std::array<int64_t, 2> CitiesHeld = {};  // the stored byte times 10

  // Reads one record: the name up to the end-of-line byte 155, then six bytes (missing ones
  // count as 0). Fails with "EOF" when the data end before the end-of-line or nothing is left
  // after it; the record is then left unchanged.
  Result<void> Read(ByteReader& reader);
  // Writes the record in the layout Read reads, CitiesHeld divided by 10.
  void Write(std::vector<uint8_t>& out) const;

  bool operator==(const Variant&) const = default;
};

// Reads a .VAR file.
Result<std::vector<Variant>> ReadVariants(const atr::FileSystem& fsys, std::string_view filename);

// Reads variant records up to the end of the data or a record named X, which is left out.
// An incomplete last record is dropped. Any byte string gives a list, maybe empty.
std::vector<Variant> ParseVariants(ByteReader& reader);

}  // namespace halvorn::data
