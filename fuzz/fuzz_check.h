#pragma once

#include <cstdio>
#include <cstdlib>

namespace halvorn::fuzz {

// Ends the run when a round trip gave back something else than it was given: the fuzzer takes
// the abort for a crash and keeps the input that caused it.
inline void CheckSame(bool same, const char* what) {
  if (same) return;
  std::fprintf(stderr, "%s changed in a write and read round trip\n", what);
  std::abort();
}

}  // namespace halvorn::fuzz
