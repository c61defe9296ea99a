/*
 * Decodes the records of a generals file into two lists, one per side. ReadGenerals loads the
 * bytes and hands them to ParseGenerals, which walks one reader through sixteen slots and has
 * DecodeGeneral turn four data bytes and a name into a General. A failure at either stage comes
 * back with the filename added.
 */
#include "data/generals.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "data/bits.h"

namespace halvorn::data {
namespace {

constexpr size_t kGeneralsPerSide = 8;
constexpr size_t kNameBytes = 12;

General DecodeGeneral(std::span<const uint8_t, 4> bytes, std::span<const uint8_t> name) {
  const uint8_t b0 = bytes[0];
  General g{
      .Data0 = b0,
      .Data0_0 = Bit(b0, 0),
      .Data0_1 = Bit(b0, 1),
      .Data0_2 = Bit(b0, 2),
      .Data0_3 = Bit(b0, 3),
      .Data0_4 = Bit(b0, 4),
      .Data0_5 = Bit(b0, 5),
      .Data0_6 = Bit(b0, 6),
      .Data0_7 = Bit(b0, 7),
      .Attack = bytes[1] & 15,
      .Data1High = SignedNibble(bytes[1] >> 4),
      .Defence = bytes[2] & 15,
      .Data2High = SignedNibble(bytes[2] >> 4),
      .Movement = bytes[3] & 15,
      .Name = std::string(name.begin(), name.end()),
  };
  // Names are padded with zeros; blanks and everything else stay.
  while (!g.Name.empty() && g.Name.back() == '\0') g.Name.pop_back();
  return g;
}

}  // namespace

Result<Generals> ParseGenerals(std::span<const uint8_t> data) {
  ByteReader reader(data);
  Generals generals;
  for (size_t k = 0; k < 2 * kGeneralsPerSide; ++k) {
    // k / 8 picks the side: slots 0 to 7 go to side 0, slots 8 to 15 to side 1.
    auto& side = generals[k / kGeneralsPerSide];
    if (reader.AtEnd()) {
      side.emplace_back();
      continue;
    }
    auto bytes = TRY(reader.Bytes(4));
    // Unlike the data bytes, a name may be cut short by the end of the file. The minimum keeps the
    // request within what remains, so the result is dereferenced without a check.
    auto name = *reader.Bytes(std::min(kNameBytes, reader.Remaining()));
    side.push_back(DecodeGeneral(bytes.first<4>(), name));
  }
  return generals;
}

Result<Generals> ReadGenerals(const atr::FileSystem& fsys, std::string_view filename) {
  auto bytes = fsys.ReadFile(filename);
  if (!bytes) return Errorf("cannot read generals file {} ({})", filename, bytes.error());
  auto generals = ParseGenerals(*bytes);
  if (!generals) return Errorf("cannot parse generals file {} ({})", filename, generals.error());
  return generals;
}

}  // namespace halvorn::data
