#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/framework/Payload.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace game {

namespace detail {

template <class M>
struct MemberTraits;
template <class C, class... A>
struct MemberTraits<void (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
};
template <class C, class... A>
struct MemberTraits<void (C::*)(A...) const> {
    using Class = C;
    using Args = std::tuple<A...>;
};

template <class F>
struct FunctionTraits;
template <class... A>
struct FunctionTraits<void (*)(A...)> {
    using Args = std::tuple<A...>;
};

// Calls f with the payload as the parameter it declares: nothing, the payload, or a value of its
// type.
template <class Args, class F>
void CallWithPayload(F&& f, const Payload& payload) {
    if constexpr (std::tuple_size_v<Args> == 0) {
        f();
    } else {
        static_assert(std::tuple_size_v<Args> == 1, "A bus handler takes at most one parameter");
        using A = std::remove_cvref_t<std::tuple_element_t<0, Args>>;
        if constexpr (std::is_same_v<A, Payload>)
            f(payload);
        else
            f(payload.As<A>());
    }
}

template <auto Method>
constexpr std::string_view MethodNameOf() {
    return engine::detail::Unqualified(
        engine::detail::SignatureArgument(__PRETTY_FUNCTION__, "Method = "));
}

// Worked out when compiling, so making a handler searches no text.
template <auto Method>
inline constexpr std::string_view kMethodName = MethodNameOf<Method>();

// One address per method: a handler's identity.
template <auto Method>
inline constexpr char kMethodKey = 0;

}  // namespace detail

// A bus handler: a method bound to its target (or a free function). Two handlers made separately
// for the same target and method are the same handler.
//
//   Handler::Of<&BegController::OnTouchEnd>(this)   // void OnTouchEnd(int fingerId)
//   Handler::Of<&ForwardAnalytics>()                // void ForwardAnalytics(const Payload&)
//
// A method may take nothing, the Payload, or one value that the payload is unboxed to.
class Handler {
public:
    using Thunk = void (*)(void* target, const Payload& payload);

    Handler() = default;

    template <auto Method, class T>
    static Handler Of(T* target) {
        using Class = typename detail::MemberTraits<decltype(Method)>::Class;
        // Here, not at a raise far from the mistake, and as an error a hook's caller can catch.
        if (!target)
            throw std::invalid_argument("A bus handler for " +
                                        std::string(detail::kMethodName<Method>) +
                                        " needs a target");
        Class* self = target;
        Handler h;
        h.target_ = self;
        h.key_ = &detail::kMethodKey<Method>;
        h.methodName_ = detail::kMethodName<Method>;
        h.thunk_ = [](void* t, const Payload& payload) {
            Class* object = static_cast<Class*>(t);
            detail::CallWithPayload<typename detail::MemberTraits<decltype(Method)>::Args>(
                [object](auto&&... args) {
                    (object->*Method)(std::forward<decltype(args)>(args)...);
                },
                payload);
        };
        if constexpr (std::is_base_of_v<engine::Trackable, Class>) {
            h.life_ = static_cast<const engine::Trackable*>(self)->Life();
            engine::detail::Retain(h.life_);
        }
        return h;
    }

    template <auto Function>
    static Handler Of() {
        Handler h;
        h.key_ = &detail::kMethodKey<Function>;
        h.methodName_ = detail::kMethodName<Function>;
        h.thunk_ = [](void*, const Payload& payload) {
            detail::CallWithPayload<typename detail::FunctionTraits<decltype(Function)>::Args>(
                [](auto&&... args) { Function(std::forward<decltype(args)>(args)...); }, payload);
        };
        return h;
    }

    Handler(const Handler& other)
        : target_(other.target_),
          key_(other.key_),
          thunk_(other.thunk_),
          life_(other.life_),
          methodName_(other.methodName_) {
        engine::detail::Retain(life_);
    }
    Handler(Handler&& other) noexcept
        : target_(other.target_),
          key_(other.key_),
          thunk_(other.thunk_),
          life_(std::exchange(other.life_, &engine::detail::kUntracked)),
          methodName_(other.methodName_) {}
    Handler& operator=(Handler other) noexcept {
        std::swap(target_, other.target_);
        std::swap(key_, other.key_);
        std::swap(thunk_, other.thunk_);
        std::swap(life_, other.life_);
        std::swap(methodName_, other.methodName_);
        return *this;
    }
    ~Handler() { engine::detail::Release(life_); }

    bool IsNull() const { return thunk_ == nullptr; }
    // The target is an engine object whose destruction has been carried out.
    bool IsTargetDestroyed() const { return !life_->alive; }
    const void* target() const { return target_; }
    std::string_view MethodName() const { return methodName_; }

    void operator()(const Payload& payload) const { thunk_(target_, payload); }

    friend bool operator==(const Handler& a, const Handler& b) {
        return a.target_ == b.target_ && a.key_ == b.key_;
    }

private:
    void* target_ = nullptr;
    const void* key_ = nullptr;
    Thunk thunk_ = nullptr;
    engine::detail::LifeBlock* life_ = &engine::detail::kUntracked;  // never null
    std::string_view methodName_;
};

}  // namespace game
