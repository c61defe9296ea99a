/*
 * Reads, writes and replaces files of the host through plain system calls, reporting failures with
 * the text of errno. A replacement runs in a fixed order: create a temporary file beside the
 * target, write the parts, flush, close, rename, flush the folder. Until the rename the target is
 * untouched, so each earlier failure only has to remove the temporary file. WriteHostFile() is the
 * same path with a single part.
 */
#include "base/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace halvorn {

namespace {

// Reads errno, so it has to be called before another system call can change it.
Error errnoError(std::string_view what, const std::filesystem::path& path) {
  return Error{fmt::format("cannot {} {} ({})", what, path.string(), std::strerror(errno))};
}

// Flushes the folder holding `path`, so that a rename in it survives a power cut. A folder
// that cannot be flushed still holds the renamed file, whole, so this is done as well as it can.
void syncFolder(const std::filesystem::path& path) {
  // A bare file name has an empty parent path, which open() would refuse; its folder is the
  // current one.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Creates a new temporary file beside `path`, with a name no other writer uses (this program's
// id and a count), never through a link: two programs replacing the same file at once each
// write their own. Returns its descriptor, or -1 with errno set.
int createTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  // Shared by all threads of the process, so two of them never draw the same number; the process
  // id keeps other running programs apart.
  static std::atomic<uint64_t> count{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path;
    temporary += fmt::format(".{}.{}.tmp", ::getpid(), count++);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name already taken, perhaps left behind by an earlier process with the same id, leads
    // to another try with the next count. After the last try errno is still EEXIST for the caller
    // to report.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

Result<void> CreatePrivateFolders(const std::filesystem::path& dir) {
  std::filesystem::path path;
  for (const auto& part : dir) {
    // Works from the outermost folder inwards: "a/b" makes "a" first, then "a/b".
    path /= part;
    if (::mkdir(path.c_str(), 0700) == 0) {
      syncFolder(path);
      continue;
    }
    // Kept aside because is_directory() may change errno, which the message below is built from.
    const int failure = errno;
    std::error_code error;
    if (failure == EEXIST && std::filesystem::is_directory(path, error)) continue;
    errno = failure;
    return std::unexpected(errnoError("create folder", path));
  }
  return {};
}

Result<std::vector<uint8_t>> ReadHostFile(const std::filesystem::path& path, size_t limit) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Errorf("cannot open {}", path.string());
  std::vector<uint8_t> bytes;
  std::array<char, 4096> buffer;
  // With a limit of 5000 the first read asks for 4096 bytes and the second for 904, so the result
  // never passes the limit.
  while (bytes.size() < limit && file) {
    file.read(buffer.data(),
              static_cast<std::streamsize>(std::min(buffer.size(), limit - bytes.size())));
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + file.gcount());
  }
  // Reaching the end of the file sets the eof and fail bits but not bad, so a short file is no
  // error.
  if (file.bad()) return Errorf("cannot read {}", path.string());
  return bytes;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A signal arrived before anything was written; the same bytes are offered again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // write() may take fewer bytes than it was offered; the rest follows in the next round.
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

std::expected<void, ReplaceFailure> ReplaceHostFile(const std::filesystem::path& path,
                                                    std::span<const std::span<const uint8_t>> parts,
                                                    const PartWriter& write) {
  std::filesystem::path temporary;
  const int fd = createTemporary(path, temporary);
  if (fd < 0) {
    return std::unexpected(
        ReplaceFailure{ReplaceFailure::Stage::Open, 0, errnoError("create", temporary)});
  }
  // The error is an argument and thus complete before close() and unlink() run, which could change
  // errno.
  auto fail = [&](ReplaceFailure::Stage stage, size_t part, Error error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return std::unexpected(ReplaceFailure{stage, part, std::move(error)});
  };
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!write(fd, parts[i])) {
      return fail(ReplaceFailure::Stage::Write, i, errnoError("write", temporary));
    }
  }
  // Has to come before the rename: otherwise a power cut could leave the target's name on a file
  // whose bytes never reached the disk.
  if (::fsync(fd) != 0)
    return fail(ReplaceFailure::Stage::Commit, 0, errnoError("flush", temporary));
  // Does not go through fail(), which would close the descriptor a second time.
  if (::close(fd) != 0) {
    ::unlink(temporary.c_str());
    return std::unexpected(
        ReplaceFailure{ReplaceFailure::Stage::Commit, 0, errnoError("close", temporary)});
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Error error = errnoError("rename to", path);
    ::unlink(temporary.c_str());
    return std::unexpected(ReplaceFailure{ReplaceFailure::Stage::Commit, 0, std::move(error)});
  }
  // The new file is in place by now, so a folder that cannot be flushed does not turn the result
  // into a failure.
  syncFolder(path);
  return {};
}

Result<void> WriteHostFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  const std::span<const uint8_t> parts[] = {bytes};
  auto replaced = ReplaceHostFile(path, parts);
  // The stage and part are dropped, as with one part the message says enough.
  if (!replaced) return std::unexpected(std::move(replaced.error().error));
  return {};
}

}  // namespace halvorn
