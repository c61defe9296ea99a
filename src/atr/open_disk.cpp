/*
 * Opens the path once and lets the type of what was opened choose the FileSystem. A folder is
 * handed on by its path, anything else goes through the opened descriptor to the ATR reader.
 * Failing to open, to examine and to read as an image each give a message of their own.
 */
#include "atr/open_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "atr/atr_file_system.h"
#include "atr/host_directory.h"

namespace halvorn::atr {

Result<std::unique_ptr<FileSystem>> OpenDisk(const std::string& path) {
  // Opening for reading only works on a folder as well, so one call serves both kinds.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Errorf("Cannot open file or directory {} ({})", path, std::strerror(errno));
  auto source = std::make_shared<FileSource>(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return Errorf("Cannot stat file {} ({})", path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return std::make_unique<HostDirectory>(path);
  auto atr = NewAtrFS(std::move(source));
  if (!atr) return Errorf("Cannot open atr image file {} ({})", path, atr.error());
  return std::unique_ptr<FileSystem>(std::move(*atr));
}

}  // namespace halvorn::atr
