#include "base/random.h"

namespace halvorn {

int64_t Random::Uniform(int64_t n) {
  if (n <= 0) return 0;
  const uint64_t range = static_cast<uint64_t>(n);
  // Draws below `limit` map evenly onto 0 .. n-1; the few above it are drawn again.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t draw;
  do draw = engine_();
  while (draw >= limit);
  return static_cast<int64_t>(draw % range);
}

}  // namespace halvorn
