/*
 * Calls a std::function with zero, one or two arguments when it holds a target, and does nothing
 * when it is empty.
 */
#pragma once

#include <functional>
#include <type_traits>

namespace game {

// Calls a callback only when it is set.
class SafetyAction {
public:
    static void SafeInvoke(const std::function<void()>& callback) {
        if (callback) callback();
    }
    // T is deduced from the callback alone, so an int argument for a function<void(float)> simply
    // converts.
    template <class T>
    static void SafeInvoke(const std::function<void(T)>& callback, std::type_identity_t<T> value) {
        if (callback) callback(std::forward<T>(value));
    }
    template <class T1, class T2>
    static void SafeInvoke(const std::function<void(T1, T2)>& callback,
                           std::type_identity_t<T1> first, std::type_identity_t<T2> second) {
        if (callback) callback(std::forward<T1>(first), std::forward<T2>(second));
    }
};

}  // namespace game
