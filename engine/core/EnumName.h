#pragma once

// Member names of enumerations, read from the compiler's function signatures.
// Saved keys and texts are built from member names, so this must give exactly the declared name.

#include "engine/core/TypeName.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The value range scanned for members; specialise for enumerations outside it.
template <class E>
struct EnumRange {
    static constexpr int min = -2;
    static constexpr int max = 255;
};

namespace detail {

template <auto V>
constexpr std::string_view SignatureOf() {
    return __PRETTY_FUNCTION__;
}

// "... [with auto V = Ns::Enum::Member; ...]" for a member, "(Ns::Enum)61" otherwise.
template <auto V>
constexpr std::string_view MemberName() {
    constexpr std::string_view full = SignatureArgument(SignatureOf<V>(), "V = ");
    if constexpr (full.empty() || full.front() == '(' ||
                  (full.front() >= '0' && full.front() <= '9') || full.front() == '-') {
        return {};
    } else {
        return Unqualified(full);
    }
}

template <class E, int Min, int... I>
constexpr auto MakeNameTable(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{MemberName<static_cast<E>(Min + I)>()...};
}

template <class E>
struct EnumTable {
    static constexpr int min = EnumRange<E>::min;
    static constexpr int max = EnumRange<E>::max;
    static constexpr auto names =
        MakeNameTable<E, min>(std::make_integer_sequence<int, max - min + 1>{});
};

}  // namespace detail

// The declared name of a member; empty for a value that names no member.
template <class E>
requires std::is_enum_v<E>
constexpr std::string_view EnumName(E value) {
    using Table = detail::EnumTable<E>;
    const auto raw = static_cast<long long>(value);
    if (raw < Table::min || raw > Table::max) return {};
    return Table::names[static_cast<std::size_t>(raw - Table::min)];
}

// The member name, or the number for a value that names no member.
template <class E>
requires std::is_enum_v<E> std::string EnumToString(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

// Every member, in value order.
template <class E>
requires std::is_enum_v<E> std::vector<E> EnumValues() {
    using Table = detail::EnumTable<E>;
    std::vector<E> values;
    for (int i = 0; i < static_cast<int>(Table::names.size()); ++i)
        if (!Table::names[static_cast<std::size_t>(i)].empty())
            values.push_back(static_cast<E>(Table::min + i));
    return values;
}

template <class E>
requires std::is_enum_v<E>
bool EnumIsDefined(E value) {
    return !EnumName(value).empty();
}

template <class E>
requires std::is_enum_v<E> std::optional<E> EnumParse(std::string_view name) {
    using Table = detail::EnumTable<E>;
    for (int i = 0; i < static_cast<int>(Table::names.size()); ++i)
        if (Table::names[static_cast<std::size_t>(i)] == name)
            return static_cast<E>(Table::min + i);
    return std::nullopt;
}

}  // namespace engine
