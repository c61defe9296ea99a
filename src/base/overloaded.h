#pragma once

namespace halvorn {

// One visitor of a std::variant made of several lambdas, one per alternative.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace halvorn
