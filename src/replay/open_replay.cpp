/*
 * Reads a replay file, decodes it and compares the disk identity in its header with that of the
 * disk at hand. The first step to fail ends it with its own message.
 */
#include "replay/open_replay.h"

#include "atr/disk_identity.h"
#include "base/host_file.h"

namespace halvorn::replay {

namespace {

// No replay file is longer: a session of many hours with every save it read.
constexpr size_t kMaxReplayFileSize = size_t{1} << 30;

}  // namespace

Result<Replay> OpenReplay(const std::filesystem::path& file, const atr::FileSystem& disk) {
  // The limit, 1 GiB, bounds the memory a wrong file can take.
  auto bytes = ReadHostFile(file, kMaxReplayFileSize);
  if (!bytes) return Errorf("cannot read replay {} ({})", file.string(), bytes.error());
  auto replay = DecodeReplay(*bytes);
  if (!replay) return Errorf("cannot play replay {} ({})", file.string(), replay.error());
  auto identity = atr::IdentifyDisk(disk);
  if (!identity) return Errorf("cannot identify the disk ({})", identity.error());
  // On other data the game could part from the recorded session.
  if (*identity != replay->header.disk) {
    return Errorf("cannot play replay {} (it was recorded on another disk: {}, this one is {})",
                  file.string(), atr::IdentityHex(replay->header.disk),
                  atr::IdentityHex(*identity));
  }
  return replay;
}

}  // namespace halvorn::replay
