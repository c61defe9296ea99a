#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/byte_reader.h"

namespace halvorn::replay {

// Reads the fields of a replay's records one after another, remembering the first fault: the
// data ending inside a field (the file was cut), or a value out of its field's range. After a
// fault every read gives zero or nothing and consumes nothing, so a record is read whole and
// checked once.
class FieldReader {
 public:
  explicit FieldReader(ByteReader& reader) : reader_(reader) {}

  // A little-endian number of `size` bytes.
  uint64_t Number(size_t size);
  // A number of `size` bytes below `limit`.
  uint64_t Below(size_t size, uint64_t limit);
  // A byte that is 0 or 1.
  bool Bool() { return Below(1, 2) == 1; }
  // A number of `size` bytes taken as signed.
  int64_t Signed(size_t size);
  std::span<const uint8_t> Bytes(size_t n);
  // A string as its length (u8) and bytes.
  std::string String();

  bool Cut() const { return cut_; }
  // Where the first value out of range lies.
  std::optional<size_t> Damage() const { return damage_; }
  bool Faulted() const { return cut_ || damage_; }

 private:
  ByteReader& reader_;
  bool cut_ = false;
  std::optional<size_t> damage_;
};

}  // namespace halvorn::replay
