#pragma once

#include <filesystem>

#include "atr/file_system.h"
#include "base/result.h"
#include "replay/replay_file.h"

namespace halvorn::replay {

// The replay in a file, checked against the disk it is to be played on. Every refusal is one
// line: a file that cannot be read, is no replay, is of another format version or damaged, or
// was recorded on another disk.
Result<Replay> OpenReplay(const std::filesystem::path& file, const atr::FileSystem& disk);

}  // namespace halvorn::replay
