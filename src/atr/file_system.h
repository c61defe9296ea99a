#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace halvorn::atr {

// Read-only access to a game disk: the files of its root directory, looked up by plain
// name (no path part). Every game file is read through this interface.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The names of the root directory's files in the disk's own order: directory order for a
  // disk image, sorted by name for a host directory.
  virtual Result<std::vector<std::string>> List() const = 0;

  // Whether the root directory can be opened for listing, so that a failure to open it is told
  // apart from a failure while reading the listing. A disk image's directory lies in the image,
  // which is open already.
  virtual Result<void> OpenRoot() const { return {}; }

  // The whole content of a file, or "file does not exist" when no file has that name.
  virtual Result<std::vector<uint8_t>> ReadFile(std::string_view name) const = 0;

  // True when List() gives an order the disk itself keeps (an image's directory order), false
  // when it is only sorted by name, as for a host directory.
  virtual bool ListsInDirectoryOrder() const { return false; }

  // The root directory's file names sorted by name.
  Result<std::vector<std::string>> ListSorted() const;
};

}  // namespace halvorn::atr
