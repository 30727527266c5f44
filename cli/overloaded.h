#pragma once

namespace korvel {

// A visitor of a std::variant made of one lambda for each of its alternatives.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

}  // namespace korvel
