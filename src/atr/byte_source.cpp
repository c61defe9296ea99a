/*
 * Reads byte ranges from a host file or from memory. The ReadAt methods may return fewer bytes at
 * the end of the source, and ReadFullAt turns such a short read into an error.
 */
#include "atr/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace halvorn::atr {

Result<void> ReadFullAt(const ByteSource& source, uint64_t offset, std::span<uint8_t> out) {
  auto got = TRY(source.ReadAt(offset, out));
  // Tested first, so an empty range succeeds even at the end.
  if (got == out.size()) return {};
  return Errorf("{}", got == 0 ? kEOF : kUnexpectedEOF);
}

FileSource::~FileSource() {
  ::close(fd_);
}

Result<size_t> FileSource::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  size_t done = 0;
  // pread may return less than asked, so it is repeated until the range is full or the source
  // ends.
  while (done < out.size()) {
    uint64_t position = offset + done;
    if (position > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) break;
    ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(position));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Errorf("{}", std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

Result<size_t> MemorySource::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  // Also keeps the subtraction below from wrapping around.
  if (offset >= bytes_.size()) return 0;
  size_t n = std::min<uint64_t>(out.size(), bytes_.size() - offset);
  std::copy_n(bytes_.begin() + static_cast<ptrdiff_t>(offset), n, out.begin());
  return n;
}

}  // namespace halvorn::atr
