#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "base/result.h"

namespace halvorn {

// Creates the folder and its missing parents, each for the user alone, and flushes each new
// folder's parent so that the folder survives a power cut. A folder that exists already, or
// that another program makes meanwhile, is no error.
Result<void> CreatePrivateFolders(const std::filesystem::path& dir);

// The content of a file of the host: all of it, or its first `limit` bytes when it is longer.
Result<std::vector<uint8_t>> ReadHostFile(const std::filesystem::path& path,
                                          size_t limit = std::numeric_limits<size_t>::max());

// Where replacing a file failed: opening the temporary file, writing one of the parts (by its
// position), or putting the written file in place (flushing it to the disk, renaming it).
struct ReplaceFailure {
  enum class Stage { Open, Write, Commit };
  Stage stage = Stage::Open;
  size_t part = 0;  // the part that failed to be written
  Error error;
};

// Writes bytes to an open file descriptor; false on failure (with errno set).
using PartWriter = std::function<bool(int fd, std::span<const uint8_t> bytes)>;
bool WriteAll(int fd, std::span<const uint8_t> bytes);

// Replaces a file of the host with the parts, one after another. They go to a new temporary
// file beside it, of a name that no other writer uses (created with read and write permission
// for everybody, less the umask), which is flushed to the disk and then renamed over the file,
// after which the folder is flushed too. On any failure the temporary file is removed and an
// existing file of that name is left exactly as it was. Two programs replacing the same file
// at once never mix their bytes: the file is whole, the last complete one. `write` writes
// each part (tests make it fail on purpose, or write in the middle of another writer's).
std::expected<void, ReplaceFailure> ReplaceHostFile(const std::filesystem::path& path,
                                                    std::span<const std::span<const uint8_t>> parts,
                                                    const PartWriter& write = WriteAll);

// Replaces a file of the host with `bytes`, as ReplaceHostFile does.
Result<void> WriteHostFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace halvorn
