/*
 * Turns the bytes of a variants file into a list of variants, and a variant back into bytes.
 * ReadVariants loads the file and hands it to ParseVariants, which calls Read on the same reader
 * until a record fails or carries the closing name. A failed load is an error, while data that run
 * out just end the list.
 */
#include "data/variants.h"

#include <algorithm>
#include <utility>

namespace halvorn::data {
namespace {

constexpr uint8_t kEndOfLine = 155;
constexpr size_t kFieldBytes = 6;

}  // namespace

Result<void> Variant::Read(ByteReader& reader) {
  std::string name;
  for (;;) {
    auto byte = TRY(reader.U8());
    if (byte == kEndOfLine) break;
    name.push_back(static_cast<char>(byte));
  }
  if (reader.AtEnd()) return Errorf("{}", kEOF);
  std::array<uint8_t, kFieldBytes> fields = {};
  // Asking for no more than what remains lets a short tail succeed, and the bytes not copied stay
  // 0.
  std::ranges::copy(*reader.Bytes(std::min(kFieldBytes, reader.Remaining())), fields.begin());

  Name = std::move(name);
  LengthInDays = fields[0];
  CriticalLocations = {fields[1], fields[2]};
  Data3 = fields[3];
  CitiesHeld = {fields[4] * 10, fields[5] * 10};
  return {};
}

void Variant::Write(std::vector<uint8_t>& out) const {
  out.insert(out.end(), Name.begin(), Name.end());
  // A stored 4 reads as 40 and is written as 4 again; 41 to 49 would be written as 4 too.
  for (int64_t value : {int64_t{kEndOfLine}, LengthInDays, CriticalLocations[0],
                        CriticalLocations[1], Data3, CitiesHeld[0] / 10, CitiesHeld[1] / 10}) {
    out.push_back(static_cast<uint8_t>(value));
  }
}

std::vector<Variant> ParseVariants(ByteReader& reader) {
  std::vector<Variant> variants;
  for (;;) {
    Variant variant;
    if (!variant.Read(reader)) break;  // the data ran out: the list is complete
    if (variant.Name == "X") break;
    variants.push_back(std::move(variant));
  }
  return variants;
}

Result<std::vector<Variant>> ReadVariants(const atr::FileSystem& fsys, std::string_view filename) {
  auto data = fsys.ReadFile(filename);
  if (!data) return Errorf("cannot read variants file {}, {}", filename, data.error());
  ByteReader reader(*data);
  return ParseVariants(reader);
}

}  // namespace halvorn::data
