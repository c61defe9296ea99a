/*
 * Collects encoded records in memory and writes them to one open file on Flush. Create sends the
 * header through the same buffer, so it comes first in the file, and a failed write stops all
 * later ones.
 */
#include "replay/replay_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/host_file.h"

namespace halvorn::replay {

Result<std::unique_ptr<ReplayWriter>> ReplayWriter::Create(const std::filesystem::path& path,
                                                           const Header& header,
                                                           Existing existing) {
  const int onExisting = existing == Existing::Replace ? O_TRUNC : O_EXCL;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | onExisting | O_CLOEXEC, 0600);
  if (fd < 0) return Errorf("cannot create {} ({})", path.string(), std::strerror(errno));
  // The writer owns the descriptor from here on, so each early return below closes it.
  std::unique_ptr<ReplayWriter> writer(new ReplayWriter(path, fd));
  // An existing file keeps its mode when it is emptied: it is made private too.
  if (::fchmod(fd, 0600) != 0) {
    return Errorf("cannot make {} private ({})", path.string(), std::strerror(errno));
  }
  writer->pending_ = EncodeHeader(header);
  TRY(writer->Flush());
  return writer;
}

// Records added since the last Flush are not written here.
ReplayWriter::~ReplayWriter() {
  ::close(fd_);
}

void ReplayWriter::Add(const Record& record) {
  // Once a write has failed nothing empties the buffer again, so records are dropped instead of
  // piling up.
  if (!failed_) AppendRecord(pending_, record);
}

Result<void> ReplayWriter::Flush() {
  if (failed_) return Errorf("cannot write {} (an earlier write failed)", path_.string());
  if (!WriteAll(fd_, pending_)) {
    failed_ = true;
    pending_.clear();
    return Errorf("cannot write {} ({})", path_.string(), std::strerror(errno));
  }
  pending_.clear();
  return {};
}

}  // namespace halvorn::replay
