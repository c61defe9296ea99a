#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/result.h"

namespace halvorn {

// A checked sequential reader over bytes held in memory. Every parser reads through it, so
// no value from a file can reach past the end of its data. A read that finds no byte left
// fails with "EOF"; a read cut short inside the requested bytes fails with "unexpected EOF"
// and consumes nothing.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  Result<uint8_t> U8();
  Result<uint16_t> U16();
  // The next n bytes, as a view into the underlying data.
  Result<std::span<const uint8_t>> Bytes(size_t n);
  // Everything not read yet; the reader is then at its end.
  std::span<const uint8_t> Rest();
  Result<void> Skip(size_t n);

  size_t Position() const { return position_; }
  size_t Remaining() const { return data_.size() - position_; }
  bool AtEnd() const { return position_ == data_.size(); }

 private:
  std::span<const uint8_t> data_;
  size_t position_ = 0;
};

}  // namespace halvorn
