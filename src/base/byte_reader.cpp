/*
 * The fixed-size reads and Skip() all go through Bytes(), which checks the bounds and moves the
 * position only on success. Rest() needs no check, as it takes whatever is left.
 */
#include "base/byte_reader.h"

namespace halvorn {

Result<std::span<const uint8_t>> ByteReader::Bytes(size_t n) {
  // Comparing n with what remains, instead of adding it to the position, cannot overflow for a
  // huge n.
  if (n > Remaining()) return Errorf("{}", AtEnd() ? kEOF : kUnexpectedEOF);
  auto bytes = data_.subspan(position_, n);
  position_ += n;
  return bytes;
}

Result<uint8_t> ByteReader::U8() {
  auto bytes = TRY(Bytes(1));
  return bytes[0];
}

Result<uint16_t> ByteReader::U16() {
  auto bytes = TRY(Bytes(2));
  // The low byte comes first: 0x34 followed by 0x12 gives 0x1234.
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

std::span<const uint8_t> ByteReader::Rest() {
  auto rest = data_.subspan(position_);
  position_ = data_.size();
  return rest;
}

Result<void> ByteReader::Skip(size_t n) {
  TRY(Bytes(n));
  return {};
}

}  // namespace halvorn
