#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"
#include "data/game.h"

namespace halvorn::mkdisk {

// Packs a file of game 2 so that UnpackFile gives it back exactly: a 5-byte header (an escape
// byte that does not occur in the data, and sizes that make the expected size the data's
// length), then runs of 4 or more equal bytes as escape, value, count code (and an extension
// byte for runs longer than 258), and every other byte as a literal. Fails when every byte
// value occurs in the data (no escape byte is left) or the data exceed 65,536 bytes.
Result<std::vector<uint8_t>> PackFile(std::span<const uint8_t> data);

// A map, units or terrain file as the game keeps it: packed where GameRules::packedFiles says
// so, otherwise as it is after `skippedBytes` zero bytes that the engine's reader skips.
Result<std::vector<uint8_t>> StoreGameFile(std::span<const uint8_t> content, data::Game game,
                                           size_t skippedBytes);

}  // namespace halvorn::mkdisk
