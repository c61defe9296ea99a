/*
 * Stamps a message with the local time and prints both in one call.
 */
#include "base/log.h"

#include <cstdio>
#include <ctime>

namespace halvorn {

void Log(std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  const std::string_view newline = message.ends_with('\n') ? "" : "\n";
  // tm counts years from 1900 and months from 0: 126 and 11 print as 2026/12.
  fmt::print(stderr, "{:04}/{:02}/{:02} {:02}:{:02}:{:02} {}{}", local.tm_year + 1900,
             local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, message,
             newline);
}

}  // namespace halvorn
