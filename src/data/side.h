#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <fmt/format.h>

#include "base/result.h"

namespace halvorn::data {

// One of the two sides of a game, side 0 or side 1: a unit's side, a city's owner, the player's
// side, the side a tally per side counts for. A Side holds one of the two and nothing else. In
// code the sides are kSide0 and kSide1 (a literal other than 0 and 1 does not compile); a number
// read from a file or a save becomes a side only through FromNumber, which refuses any other.
// No integer converts to a side by itself, and a side gives its number only through Index.
class Side {
 public:
  consteval explicit Side(int number) : index_(checkedLiteral(number)) {}

  // The side a number read from a file or a save names: an error for any number but 0 and 1.
  static Result<Side> FromNumber(int64_t number) {
    if (number != 0 && number != 1) return Errorf("side {} is not 0 or 1", number);
    return Side(Index0Or1{}, static_cast<uint8_t>(number));
  }

  // 0 or 1: the side's place in an array per side, and the number written for it.
  constexpr size_t Index() const { return index_; }
  // The opposing side.
  constexpr Side Other() const { return Side(Index0Or1{}, static_cast<uint8_t>(index_ ^ 1u)); }

  bool operator==(const Side&) const = default;

 private:
  struct Index0Or1 {};
  constexpr Side(Index0Or1, uint8_t index) : index_(index) {}

  static consteval uint8_t checkedLiteral(int number) {
    // Reached only while compiling: the throw makes a side other than 0 and 1 an error there.
    if (number != 0 && number != 1) throw "a side is 0 or 1";
    return static_cast<uint8_t>(number);
  }

  uint8_t index_;
};

inline constexpr Side kSide0{0};
inline constexpr Side kSide1{1};
// Both sides, side 0 first: the order the game walks them in.
inline constexpr std::array<Side, 2> kSides = {kSide0, kSide1};

}  // namespace halvorn::data

// A side formats as its number, 0 or 1.
template <>
struct fmt::formatter<halvorn::data::Side> : fmt::formatter<size_t> {
  auto format(halvorn::data::Side side, fmt::format_context& ctx) const {
    return fmt::formatter<size_t>::format(side.Index(), ctx);
  }
};
