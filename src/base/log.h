#pragma once

#include <string_view>

#include <fmt/format.h>

namespace halvorn {

// Writes one line to standard error behind the date and time ("2026/12/15 11:37:30 "); a line
// break ending the message is not doubled.
void Log(std::string_view message);

template <typename... Args>
void Logf(fmt::format_string<Args...> format, Args&&... args) {
  Log(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace halvorn
