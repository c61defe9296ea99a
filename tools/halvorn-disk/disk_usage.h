#pragma once

#include "base/usage.h"

namespace halvorn::disk {

// The commands of halvorn-disk and what they do: what -help prints and the manual page lists.
extern const Usage kUsage;

}  // namespace halvorn::disk
