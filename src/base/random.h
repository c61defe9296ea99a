#pragma once

#include <cstdint>
#include <random>

namespace halvorn {

// The one seeded generator of a run. Its sequence is the same on every platform and compiler
// for the same seed: the engine is std::mt19937_64, whose output the standard fixes, and the
// bounded draw is our own.
class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}

  // A uniform draw in 0 .. n-1 (rejection sampling, so no value is favoured); 0 when n <= 0.
  int64_t Uniform(int64_t n);

 private:
  std::mt19937_64 engine_;
};

}  // namespace halvorn
