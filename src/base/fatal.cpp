/*
 * Prints the message and aborts, so neither destructors nor exit handlers run.
 */
#include "base/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace halvorn {

void Fatal(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

}  // namespace halvorn
