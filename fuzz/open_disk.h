#pragma once

#include "data/game.h"
#include "support/memory_disk.h"

namespace halvorn::fuzz {

// The open disk of a game, built once from its sources in the repository.
const testing::MemoryDisk& OpenDisk(data::Game game);

}  // namespace halvorn::fuzz
