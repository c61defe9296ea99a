#pragma once

#include <expected>
#include <string>
#include <utility>

#include <fmt/format.h>

namespace halvorn {

// The error of an operation that failed: a human-readable message, wrapped by each caller
// that adds context ("cannot read units file X (inner message)").
struct Error {
  std::string message;

  bool operator==(const Error&) const = default;
};

template <typename T>
using Result = std::expected<T, Error>;

// Errorf("cannot read data file {} ({})", name, err) builds an error value that converts to
// any Result<T>.
template <typename... Args>
std::unexpected<Error> Errorf(fmt::format_string<Args...> format, Args&&... args) {
  return std::unexpected(Error{fmt::format(format, std::forward<Args>(args)...)});
}

// The generic stream errors that messages wrap.
inline const char* const kEOF = "EOF";
inline const char* const kUnexpectedEOF = "unexpected EOF";
inline const char* const kFileDoesNotExist = "file does not exist";

}  // namespace halvorn

template <>
struct fmt::formatter<halvorn::Error> : fmt::formatter<std::string_view> {
  auto format(const halvorn::Error& e, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(e.message, ctx);
  }
};
