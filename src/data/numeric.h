#pragma once

#include <cstdint>

#include "base/random.h"

namespace halvorn::data {

// The small integer helpers of the rules arithmetic.
constexpr int64_t Abs(int64_t x) {
  return x < 0 ? -x : x;
}
constexpr int64_t Sign(int64_t x) {
  return (x > 0) - (x < 0);
}
constexpr int64_t Clamp(int64_t x, int64_t lo, int64_t hi) {
  return x <= lo ? lo : x >= hi ? hi : x;
}
constexpr bool InRange(int64_t x, int64_t lo, int64_t hi) {
  return lo <= x && x < hi;
}
constexpr int64_t Max(int64_t a, int64_t b) {
  return a > b ? a : b;
}
constexpr int64_t Min(int64_t a, int64_t b) {
  return a < b ? a : b;
}

// A uniform draw in 0 .. n-1 from the run's generator; 0 for n = 0.
inline int64_t Rand(Random& random, int64_t n) {
  return random.Uniform(n);
}

}  // namespace halvorn::data
