#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"

namespace halvorn::atr {

// Random access to the bytes of a disk image: a file on the host or bytes in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills `out` from `offset` on and returns how many bytes it could read: fewer than asked
  // only at the end of the source.
  virtual Result<size_t> ReadAt(uint64_t offset, std::span<uint8_t> out) const = 0;
};

// Reads exactly out.size() bytes at `offset`: "EOF" when none is there, "unexpected EOF" when
// the source ends inside the range.
Result<void> ReadFullAt(const ByteSource& source, uint64_t offset, std::span<uint8_t> out);

// An open host file, closed when the source is destroyed.
class FileSource : public ByteSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  Result<size_t> ReadAt(uint64_t offset, std::span<uint8_t> out) const override;

 private:
  int fd_;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  Result<size_t> ReadAt(uint64_t offset, std::span<uint8_t> out) const override;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace halvorn::atr
