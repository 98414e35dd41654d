#pragma once

#include "engine/core/TypeName.h"

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// A handler asked a payload for a type it does not hold.
class PayloadCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

struct PayloadType {
    std::string_view name;
    bool inlineStorage;
    std::size_t enumWidth;  // 0 when not an enumeration
    bool trivial;           // inline and trivially destructible: nothing to run on destruction
    void (*copy)(void* dst, const void* src);
    void (*move)(void* dst, void* src) noexcept;
    void (*destroy)(void* storage) noexcept;
    const void* (*get)(const void* storage) noexcept;
};

inline constexpr std::size_t kPayloadInline = 48;

template <class T>
constexpr bool kPayloadInlineFor =
    sizeof(T) <= kPayloadInline &&
    alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

template <class T>
struct PayloadOps {
    static void Copy(void* dst, const void* src) {
        if constexpr (kPayloadInlineFor<T>)
            new (dst) T(*static_cast<const T*>(src));
        else
            *static_cast<T**>(dst) = new T(**static_cast<T* const*>(src));
    }
    static void Move(void* dst, void* src) noexcept {
        if constexpr (kPayloadInlineFor<T>)
            new (dst) T(std::move(*static_cast<T*>(src)));
        else
            *static_cast<T**>(dst) = std::exchange(*static_cast<T**>(src), nullptr);
    }
    static void Destroy(void* storage) noexcept {
        if constexpr (kPayloadInlineFor<T>)
            static_cast<T*>(storage)->~T();
        else
            delete *static_cast<T**>(storage);
    }
    static const void* Get(const void* storage) noexcept {
        if constexpr (kPayloadInlineFor<T>)
            return storage;
        else
            return *static_cast<T* const*>(storage);
    }
};

template <class T>
constexpr std::size_t EnumWidthOf() {
    if constexpr (std::is_enum_v<T>)
        return sizeof(std::underlying_type_t<T>);
    else
        return 0;
}

// One constant per type: its address is the type's identity, so checks need no guard or call.
template <class T>
inline constexpr PayloadType kPayloadType{
    engine::TypeName<T>(),   kPayloadInlineFor<T>,
    EnumWidthOf<T>(),        kPayloadInlineFor<T>&& std::is_trivially_destructible_v<T>,
    &PayloadOps<T>::Copy,    &PayloadOps<T>::Move,
    &PayloadOps<T>::Destroy, &PayloadOps<T>::Get};

inline std::string_view NameOf(const PayloadType* type) {
    return type ? type->name : "null";
}

// Kept out of line, so a handler's unboxing stays a compare and a load.
template <class Wanted>
[[noreturn, gnu::cold, gnu::noinline]] void ThrowPayloadCast(const PayloadType* held) {
    throw PayloadCastError("Payload holds " + std::string(NameOf(held)) + ", not " +
                           std::string(engine::TypeName<Wanted>()));
}

}  // namespace detail

// One bus payload: a boxed value of any type, or null.
//
// As<T>() gives the value and fails loudly with PayloadCastError when the payload holds another
// type. Two exceptions keep the bus's contract: an enumeration may be read as another enumeration
// of the same width (the raw value), and a null payload reads as a null pointer.
class Payload {
public:
    Payload() noexcept {}
    Payload(std::nullptr_t) noexcept {}
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Payload> &&
             !std::is_same_v<std::decay_t<T>, std::nullptr_t> &&
             !std::is_array_v<std::remove_reference_t<T>>) Payload(T&& value) {
        Emplace<std::decay_t<T>>(std::forward<T>(value));
    }
    Payload(const char* text) { Emplace<std::string>(text); }

    Payload(const Payload& other) : type_(other.type_) {
        if (type_) type_->copy(storage_, other.storage_);
    }
    Payload(Payload&& other) noexcept : type_(other.type_) {
        if (type_) type_->move(storage_, other.storage_);
    }
    Payload& operator=(const Payload& other) {
        if (this != &other) *this = Payload(other);
        return *this;
    }
    Payload& operator=(Payload&& other) noexcept {
        if (this != &other) {
            Reset();
            type_ = other.type_;
            if (type_) type_->move(storage_, other.storage_);
        }
        return *this;
    }
    ~Payload() { Reset(); }

    bool IsNull() const { return type_ == nullptr; }
    template <class T>
    bool Is() const {
        return type_ == &detail::kPayloadType<T>;
    }
    std::string_view TypeName() const { return detail::NameOf(type_); }

    // Scalars (numbers, enumerations, pointers) come by value, everything else by reference.
    template <class T>
    std::conditional_t<std::is_scalar_v<T>, T, const T&> As() const {
        if (Is<T>()) return *static_cast<const T*>(detail::PayloadOps<T>::Get(storage_));
        if constexpr (std::is_pointer_v<T>) {
            if (!type_) return nullptr;
        }
        if constexpr (std::is_enum_v<T>) {
            if (type_ && type_->enumWidth == sizeof(std::underlying_type_t<T>)) {
                std::underlying_type_t<T> raw;
                __builtin_memcpy(&raw, type_->get(storage_), sizeof raw);
                return static_cast<T>(raw);
            }
        }
        detail::ThrowPayloadCast<T>(type_);
    }

private:
    template <class T, class... Args>
    void Emplace(Args&&... args) {
        if constexpr (detail::kPayloadInlineFor<T>)
            new (storage_) T(std::forward<Args>(args)...);
        else
            *reinterpret_cast<T**>(storage_) = new T(std::forward<Args>(args)...);
        type_ = &detail::kPayloadType<T>;
    }
    void Reset() noexcept {
        if (type_ && !type_->trivial) type_->destroy(storage_);
        type_ = nullptr;
    }

    const detail::PayloadType* type_ = nullptr;
    alignas(std::max_align_t) unsigned char storage_[detail::kPayloadInline];
};

namespace detail {

// A value boxed as itself with nothing to destroy: a number, an enumeration, a pointer or a small
// plain struct (not text, which a payload keeps as a string).
template <class T, class D = std::decay_t<T>>
concept PlainPayloadValue =
    !std::is_same_v<D, Payload> && !std::is_same_v<D, std::nullptr_t> &&
    !std::is_same_v<D, const char*> && !std::is_array_v<std::remove_reference_t<T>> &&
    kPayloadInlineFor<D> && std::is_trivially_destructible_v<D>;

// Holds a payload of such a value without running its destructor, which would only find that
// there is nothing to destroy.
template <class T>
union PlainPayload {
    explicit PlainPayload(T&& value) : payload(std::forward<T>(value)) {}
    PlainPayload(const PlainPayload&) = delete;
    PlainPayload& operator=(const PlainPayload&) = delete;
    ~PlainPayload() {}
    Payload payload;
};

}  // namespace detail

// A payload of several untyped values (an object array on the bus).
using PayloadList = std::vector<Payload>;

}  // namespace game
