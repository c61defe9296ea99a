#pragma once

#include "base/usage.h"

namespace halvorn::mkdisk {

// The commands of mkdisk and what they do: what -help prints and the manual page lists.
extern const Usage kUsage;

}  // namespace halvorn::mkdisk
