/*
 * Supplies the version set by the HALVORN_VERSION macro and joins it with the commit for display.
 */
#include "base/build_version.h"

#include <fmt/format.h>

namespace halvorn {

std::string_view EngineVersion() {
  return HALVORN_VERSION;
}

std::string VersionLine(std::string_view program) {
  return fmt::format("{} {} (commit {})", program, EngineVersion(), BuildCommit());
}

}  // namespace halvorn
