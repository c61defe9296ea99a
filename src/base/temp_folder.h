#pragma once

#include <filesystem>

namespace halvorn {

// A fresh folder under the system's temporary folder, for the user alone, removed with
// everything in it when the object goes. Its path is empty when the folder could not be made.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace halvorn
