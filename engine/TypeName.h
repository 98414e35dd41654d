#pragma once

#include <string_view>

namespace engine {

// The name of a type as the compiler spells it, for error messages.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view sig = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto start = sig.find(marker) + marker.size();
    constexpr auto end = sig.find_first_of(";]", start);
    return sig.substr(start, end - start);
}

}  // namespace engine
