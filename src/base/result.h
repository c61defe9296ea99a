#pragma once

#include <concepts>
#include <expected>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

namespace halvorn {

// The error of an operation that failed: a human-readable message, wrapped by each caller
// that adds context ("cannot read units file X (inner message)").
struct Error {
  std::string message;

  bool operator==(const Error&) const = default;
};

// The answer of an operation that can fail: its value, or why it failed. An answer left unread
// is a warning, so no failure is dropped by mistake.
template <typename T>
class [[nodiscard]] Result : public std::expected<T, Error> {
 public:
  using std::expected<T, Error>::expected;

  // Two answers are equal when both hold equal values or equal errors; an answer equals a value
  // when it holds one equal to it. (The parameters are deduced, so that no value is converted
  // into an answer to be compared.)
  template <std::same_as<Result> A, std::same_as<Result> B>
  friend bool operator==(const A& a, const B& b) {
    using Expected = std::expected<T, Error>;
    return static_cast<const Expected&>(a) == static_cast<const Expected&>(b);
  }
  template <typename U>
  requires(!std::same_as<U, Result>) && requires(const T& held, const U& other) { held == other; }
  friend bool operator==(const Result& answer, const U& value) {
    return answer.has_value() && *answer == value;
  }
};

// The value of a std::expected that holds one, moved out; nothing for void. TRY's value, which
// a caller may drop when only the failure matters (the expected's own operator* may not be).
template <typename Expected>
typename Expected::value_type TakeValue(Expected&& answer) {
  if constexpr (!std::is_void_v<typename Expected::value_type>) return *std::move(answer);
}

// TRY(expression) evaluates an expression that gives a std::expected (a Result or another
// error type): on failure the enclosing function returns the error at once; otherwise the
// expression's value is TRY's value (nothing for void).
//   auto bytes = TRY(reader.Bytes(8));
#define TRY(expression)                                                       \
  __extension__({                                                             \
    auto try_answer_ = (expression);                                          \
    if (!try_answer_) return std::unexpected(std::move(try_answer_).error()); \
    ::halvorn::TakeValue(std::move(try_answer_));                             \
  })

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
