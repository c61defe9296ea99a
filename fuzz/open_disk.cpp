/*
 * Builds each game's disk on first request and keeps it for the life of the process, so returned
 * references stay valid; a failed build ends the program.
 */
#include "open_disk.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "mkdisk/disk.h"

namespace halvorn::fuzz {

const testing::MemoryDisk& OpenDisk(data::Game game) {
  static std::array<std::unique_ptr<testing::MemoryDisk>, 3> disks;
  // A reference into the array, so the assignment below fills the cache; at() throws for a game
  // outside 0 to 2.
  auto& disk = disks.at(static_cast<size_t>(game));
  if (!disk) {
    auto files = mkdisk::BuildDisk(HALVORN_OPENDISK_DIR, game);
    if (!files) {
      std::fprintf(stderr, "cannot build the open disk: %s\n", files.error().message.c_str());
      std::exit(1);
    }
    disk = std::make_unique<testing::MemoryDisk>();
    for (auto& file : *files) disk->Set(file.name, std::move(file.bytes));
  }
  return *disk;
}

}  // namespace halvorn::fuzz
