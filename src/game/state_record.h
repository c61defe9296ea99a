#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace halvorn::game {
class GameState;
}

// The state record of a save as a list of fields, each a path of members from the game to its
// value and the encoding of the value in the file. Writing, checking and applying a save walk
// the list; its size in bytes follows from it at compile time.
namespace halvorn::game::record {

// The values a checked field may hold: those below `limit`; `what` names the field in the
// error. By default a byte's whole range.
struct Below {
  int64_t limit = 256;
  const char* what = "";
};

// The encodings: each hands a value to the walker's matching call and says how many bytes it
// takes.
struct U8 {
  static constexpr size_t kBytes = 1;
  Below range;
  // When set, the limit is the game's own (the field is checked against the game a save is
  // loaded into).
  int64_t (*limitOf)(const GameState&) = nullptr;
  template <class Io, class Value>
  void Visit(Io& io, Value& value, const GameState& game) const {
    io.U8(value, limitOf == nullptr ? range : Below{limitOf(game), range.what});
  }
};
struct U16 {
  static constexpr size_t kBytes = 2;
  template <class Io, class Value>
  void Visit(Io& io, Value& value, const GameState&) const {
    io.U16(value);
  }
};
struct I16 {
  static constexpr size_t kBytes = 2;
  template <class Io, class Value>
  void Visit(Io& io, Value& value, const GameState&) const {
    io.I16(value);
  }
};
struct Bool {
  static constexpr size_t kBytes = 1;
  template <class Io, class Value>
  void Visit(Io& io, Value& value, const GameState&) const {
    io.Bool(value);
  }
};
// A side or none in a byte: the side's number, or kNoSideByte for none. A load checks the byte
// against the range and takes any number below it that is no side as none.
struct OptionalSide {
  static constexpr size_t kBytes = 1;
  static constexpr int64_t kNoSideByte = 3;
  Below range;
  template <class Io, class Value>
  void Visit(Io& io, Value& value, const GameState&) const {
    io.OptionalSide(value, range);
  }
};
// The commander flags, one bit each in a byte.
struct Flags {
  static constexpr size_t kBytes = 1;
  template <class Io, class Value>
  void Visit(Io& io, Value& value, const GameState&) const {
    io.Flags(value);
  }
};

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// How many values of the encoding a member holds: an array (of arrays) holds one per element,
// in order, anything else one.
template <class T>
consteval size_t ValueCount() {
  if constexpr (IsArray<T>::value) {
    return std::tuple_size_v<T> * ValueCount<typename T::value_type>();
  } else {
    return 1;
  }
}

template <class>
struct MemberTypeOf;
template <class T, class Class>
struct MemberTypeOf<T Class::*> {
  using type = T;
};

template <class T, class Visit>
void ForEachValue(T& member, const Visit& visit) {
  if constexpr (IsArray<std::remove_const_t<T>>::value) {
    for (auto& element : member) ForEachValue(element, visit);
  } else {
    visit(member);
  }
}

// One field: the member reached from the game through `Path` (a member of a member ...), every
// value of it in the encoding.
template <class Encoding, auto... Path>
struct Field {
  Encoding encoding{};

  template <class Self, class Io>
  void Visit(Self& game, Io& io) const {
    ForEachValue((game.*....*Path), [&](auto& value) { encoding.Visit(io, value, game); });
  }
  static consteval size_t Bytes() {
    // The last member of the path is the field's.
    using Member = typename MemberTypeOf<decltype((Path, ...))>::type;
    return Encoding::kBytes * ValueCount<Member>();
  }
};

// The field of the member at `Path` in the encoding.
template <class Encoding, auto... Path>
constexpr Field<Encoding, Path...> Of(Encoding encoding = {}) {
  return {encoding};
}

// Visits every field of the list in order.
template <class Self, class Io, class... Fields>
void Walk(const std::tuple<Fields...>& fields, Self& game, Io& io) {
  std::apply([&](const auto&... field) { (field.Visit(game, io), ...); }, fields);
}

// The bytes the fields of the list take in the file.
template <class... Fields>
consteval size_t Bytes(const std::tuple<Fields...>&) {
  return (Fields::Bytes() + ...);
}

}  // namespace halvorn::game::record
