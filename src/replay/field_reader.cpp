/*
 * All reads go through Bytes, which notes a cut and gives nothing after a fault, so the other
 * readers yield zeros or an empty string.
 */
#include "replay/field_reader.h"

namespace halvorn::replay {

std::span<const uint8_t> FieldReader::Bytes(size_t n) {
  if (Faulted()) return {};
  auto bytes = reader_.Bytes(n);
  if (!bytes) {
    cut_ = true;
    return {};
  }
  return *bytes;
}

uint64_t FieldReader::Number(size_t size) {
  uint64_t value = 0;
  const auto bytes = Bytes(size);
  // From the last byte down: 34 12 gives 0x1234.
  for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

uint64_t FieldReader::Below(size_t size, uint64_t limit) {
  const size_t offset = reader_.Position();
  const uint64_t value = Number(size);
  if (Faulted() || value < limit) return value;
  damage_ = offset;
  return 0;
}

int64_t FieldReader::Signed(size_t size) {
  const uint64_t value = Number(size);
  // Flipping the sign bit and subtracting it extends the sign: one byte 0xFF gives 0x7F - 0x80 =
  // -1.
  const uint64_t sign = uint64_t{1} << (8 * size - 1);
  return static_cast<int64_t>(value ^ sign) - static_cast<int64_t>(sign);
}

std::string FieldReader::String() {
  const auto bytes = Bytes(Number(1));
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace halvorn::replay
