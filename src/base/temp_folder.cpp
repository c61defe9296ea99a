/*
 * Creates the folder at construction and deletes it at destruction; an empty path_ tells the
 * destructor that there is nothing to delete.
 */
#include "base/temp_folder.h"

#include <cstdlib>
#include <string>

namespace halvorn {

TempFolder::TempFolder() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::string pattern = (temp / "halvorn-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern is the folder's real name only once the call has
  // succeeded.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace halvorn
