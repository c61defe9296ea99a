/*
 * Sorts the names that List() returned and hands a failed listing on unchanged.
 */
#include "atr/file_system.h"

#include <algorithm>

namespace halvorn::atr {

Result<std::vector<std::string>> FileSystem::ListSorted() const {
  auto names = List();
  if (names) std::ranges::sort(*names);
  return names;
}

}  // namespace halvorn::atr
