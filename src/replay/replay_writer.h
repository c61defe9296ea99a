#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "base/result.h"
#include "replay/replay_file.h"

namespace halvorn::replay {

// Writes a replay file as it is recorded. Records wait in memory until Flush, which the
// recorder calls after every tick: the file grows by whole ticks, so a program stopped while
// recording leaves a replay that plays up to its last flush.
class ReplayWriter {
 public:
  // What Create does with a file that is already there.
  enum class Existing { Refuse, Replace };

  // Creates the file readable by the user alone (a replay holds the bytes of the saves it
  // read), or with Replace empties an existing one and makes it so, and writes the header.
  static Result<std::unique_ptr<ReplayWriter>> Create(const std::filesystem::path& path,
                                                      const Header& header, Existing existing);
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  void Add(const Record& record);
  // Writes the records added since the last flush. After a failure nothing more is written and
  // every later flush fails too.
  Result<void> Flush();

 private:
  ReplayWriter(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::filesystem::path path_;
  int fd_;
  std::vector<uint8_t> pending_;
  bool failed_ = false;
};

}  // namespace halvorn::replay
