/*
 * Points HOME at a fresh temporary folder, so that code which looks it up writes there, and
 * restores the earlier state on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace halvorn::testing {

// HOME set to a temporary folder while the object lives.
class ScopedHome {
 public:
  ScopedHome() {
    const char* home = std::getenv("HOME");
    if (home != nullptr) previous_ = home;
    ::setenv("HOME", dir_.path().c_str(), 1);
  }
  ~ScopedHome() {
    // A HOME that was not set is unset again, since an empty value is not the same.
    if (previous_) {
      ::setenv("HOME", previous_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
  }
  std::filesystem::path Saves() const { return dir_.path() / ".halvorn" / "saves" / "DDAY"; }
  std::filesystem::path Home() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::optional<std::string> previous_;
};

}  // namespace halvorn::testing
