/*
 * Carries out the commands that list, print and extract the files of a disk. Each reads through
 * the file system it is handed and returns the first failure as an error, leaving the report to
 * the caller. Listing and printing share one writer to a stdio stream, while extraction writes
 * through file descriptors of its own.
 */
#include "disk_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "atr/host_directory.h"

namespace halvorn::disk {

namespace {

Result<void> Write(std::FILE* out, std::span<const uint8_t> bytes) {
  // fwrite may only fill a buffer, so without the flush a full device could go unnoticed and the
  // command would count as done.
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0) {
    return Errorf("cannot write output ({})", std::strerror(errno));
  }
  return {};
}

// Creates or truncates `path` without following a symbolic link placed there, so the bytes
// land in the directory itself.
Result<void> WriteNewFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Errorf("cannot create {} ({})", path.string(), std::strerror(errno));
  size_t done = 0;
  // write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers the other
  // 6. An interrupted call that wrote nothing is repeated.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close can overwrite errno, so the cause is saved first.
      int error = errno;
      ::close(fd);
      return Errorf("cannot write {} ({})", path.string(), std::strerror(error));
    }
    done += static_cast<size_t>(n);
  }
  // Some write errors are reported only on closing.
  if (::close(fd) != 0) return Errorf("cannot write {} ({})", path.string(), std::strerror(errno));
  return {};
}

}  // namespace

Result<void> ListFiles(const atr::FileSystem& disk, std::FILE* out) {
  auto names = TRY(disk.List());
  std::string text;
  for (const auto& name : names) text += name + "\n";
  return Write(out, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Result<void> PrintFile(const atr::FileSystem& disk, std::string_view name, std::FILE* out) {
  auto bytes = disk.ReadFile(name);
  if (!bytes) return Errorf("cannot read {} ({})", name, bytes.error());
  return Write(out, *bytes);
}

Result<void> ExtractFiles(const atr::FileSystem& disk, const std::filesystem::path& directory) {
  auto names = TRY(disk.List());
  for (const auto& name : names) {
    if (!atr::IsPlainFileName(name)) return Errorf("refusing unsafe file name \"{}\"", name);
  }
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return Errorf("cannot create {} ({})", directory.string(), error.message());
  // An error from here on leaves the files already extracted in place.
  for (const auto& name : names) {
    auto bytes = disk.ReadFile(name);
    if (!bytes) return Errorf("cannot read {} ({})", name, bytes.error());
    if (auto written = WriteNewFile(directory / name, *bytes); !written) return written;
  }
  return {};
}

}  // namespace halvorn::disk
