#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace game {

template <class Signature>
class OwnedFunction;

// A stored callback that does not outlive the object that stored it: once its owner is
// destroyed it reads as empty and calling it does nothing (a value-returning one then gives a
// default value). Without an owner it is an ordinary function.
template <class R, class... Args>
class OwnedFunction<R(Args...)> {
public:
    OwnedFunction() = default;
    OwnedFunction(std::nullptr_t) {}
    template <class F>
    requires(std::is_invocable_r_v<R, F&, Args...> &&
             !std::is_same_v<std::decay_t<F>, OwnedFunction>) OwnedFunction(F function)
        : function_(std::move(function)) {}
    template <class F>
    OwnedFunction(engine::Trackable& owner, F function)
        : owner_(&owner), owned_(true), function_(std::move(function)) {}

    explicit operator bool() const { return function_ && (!owned_ || owner_); }

    R operator()(Args... args) const {
        if (!*this) return R();
        return function_(std::forward<Args>(args)...);
    }

private:
    engine::Ref<engine::Trackable> owner_;
    bool owned_ = false;
    std::function<R(Args...)> function_;
};

}  // namespace game
