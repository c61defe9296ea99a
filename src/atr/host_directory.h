#pragma once

#include <filesystem>

#include "atr/file_system.h"

namespace halvorn::atr {

// A host directory holding a disk's files. Only plain names of regular files in the
// directory itself are reachable: a name with a path part never leaves it.
class HostDirectory : public FileSystem {
 public:
  explicit HostDirectory(std::filesystem::path root) : root_(std::move(root)) {}

  Result<std::vector<std::string>> List() const override;
  Result<void> OpenRoot() const override;
  Result<std::vector<uint8_t>> ReadFile(std::string_view name) const override;

 private:
  std::filesystem::path root_;
};

// True for a name that stays inside a directory: not empty, not "." or "..", and without a
// path separator or a NUL byte.
bool IsPlainFileName(std::string_view name);

}  // namespace halvorn::atr
