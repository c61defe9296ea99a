#pragma once

#include <string>

#include <fmt/format.h>

namespace halvorn {

// Stops the program with a message: for breaches of the program's own invariants only, never
// for bad input from a file.
[[noreturn]] void Fatal(const std::string& message);

template <typename... Args>
[[noreturn]] void Fatalf(fmt::format_string<Args...> format, Args&&... args) {
  Fatal(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace halvorn
