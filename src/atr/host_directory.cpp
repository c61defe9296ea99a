/*
 * Serves the files of one host folder by name, going to the host anew on each call and keeping
 * nothing but the folder's path. A listing gathers the regular files and sorts them, since the
 * host gives them in no set order. A read checks the name first, then the file's type, and only
 * then opens it.
 */
#include "atr/host_directory.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace halvorn::atr {

bool IsPlainFileName(std::string_view name) {
  // The literal holds a NUL, so its length is given as 2; without it the set would end at the
  // slash.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

Result<std::vector<std::string>> HostDirectory::List() const {
  std::error_code error;
  std::vector<std::string> names;
  // A failed increment also makes the iterator equal to the end, so only the error code tells a
  // listing cut short from a complete one.
  for (std::filesystem::directory_iterator it(root_, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file()) names.push_back(it->path().filename().string());
  }
  if (error) return Errorf("{}", error.message());
  std::ranges::sort(names);
  return names;
}

Result<void> HostDirectory::OpenRoot() const {
  std::error_code error;
  std::filesystem::directory_iterator it(root_, error);
  if (error) return Errorf("{}", error.message());
  return {};
}

Result<std::vector<uint8_t>> HostDirectory::ReadFile(std::string_view name) const {
  if (!IsPlainFileName(name)) return Errorf("{}", kFileDoesNotExist);
  std::filesystem::path path = root_ / name;
  std::error_code error;
  auto status = std::filesystem::status(path, error);
  // Tested before the error code, which may be set for a missing file too: the other order could
  // lose the fixed message for an absent file.
  if (status.type() == std::filesystem::file_type::not_found) {
    return Errorf("{}", kFileDoesNotExist);
  }
  if (error) return Errorf("{}", error.message());
  if (status.type() != std::filesystem::file_type::regular) {
    return Errorf("{} is not a regular file", name);
  }
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  if (file.bad() || !file.is_open()) return Errorf("cannot read {}", name);
  return bytes;
}

}  // namespace halvorn::atr
