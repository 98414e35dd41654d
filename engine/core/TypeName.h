#pragma once

#include <string_view>

namespace engine {

namespace detail {

// The text of one template argument in a g++ function signature: "... [with T = int; ...]".
constexpr std::string_view SignatureArgument(std::string_view signature, std::string_view name) {
    const std::string_view marker = name;
    const auto start = signature.find(marker) + marker.size();
    const auto end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

// The last part of a qualified name.
constexpr std::string_view Unqualified(std::string_view name) {
    const auto colons = name.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

}  // namespace detail

// The name of a type as the compiler spells it, for error messages.
template <class T>
constexpr std::string_view TypeName() {
    return detail::SignatureArgument(__PRETTY_FUNCTION__, "T = ");
}

}  // namespace engine
