/*
 * Chooses an unused, time-stamped file name and writes the screen there as a PNG. SaveScreenshot
 * takes the home folder and the current time and passes them to ScreenshotPath, which only looks
 * at the file system and creates nothing. The file appears when WritePng runs.
 */
#include "platform/screenshot.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/png.h"

namespace halvorn::platform {

namespace {

std::filesystem::path HomeFolder() {
  // An empty HOME counts as unset, and the user database is asked next.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) return user->pw_dir;
  return ".";
}

}  // namespace

std::filesystem::path ScreenshotPath(const std::filesystem::path& home,
                                     std::chrono::system_clock::time_point when) {
  // With an error code these queries do not throw: a folder that cannot be examined counts as
  // absent, and a failed existence check ends the search.
  std::error_code ignored;
  const std::filesystem::path pictures = home / "Pictures";
  const std::filesystem::path folder =
      std::filesystem::is_directory(pictures, ignored) ? pictures : home;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  const std::string stem =
      fmt::format("halvorn-{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::filesystem::path path = folder / (stem + ".png");
  // The first name has no number, so the second shot within a second gets -2.
  for (int n = 2; std::filesystem::exists(path, ignored); ++n) {
    path = folder / fmt::format("{}-{}.png", stem, n);
  }
  return path;
}

Result<std::filesystem::path> SaveScreenshot(const Image& screen) {
  std::filesystem::path path = ScreenshotPath(HomeFolder(), std::chrono::system_clock::now());
  TRY(WritePng(screen, path));
  return path;
}

}  // namespace halvorn::platform
