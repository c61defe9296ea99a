#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"

namespace halvorn::data {

// Unpacks a run-length packed file of game 2. The 5-byte header holds the escape byte and the
// expected size; in the body the escape byte starts a run (escape, value, count code, and an
// extension byte when the code is 255) and every other byte is a literal. A result shorter
// than the expected size is padded with zeros; a longer one is returned whole.
Result<std::vector<uint8_t>> UnpackFile(std::span<const uint8_t> data);

}  // namespace halvorn::data
