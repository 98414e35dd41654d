#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

namespace detail {

// Shared between a trackable object and the handles to it; outlives the object while handles
// remain.
struct LifeBlock {
    bool alive = true;
    std::uint32_t holders = 1;  // the object itself plus every handle
};

// The life of handles whose target isn't tracked: always alive and never counted, so such a handle
// reads its target's life as any other does, with no null check.
inline constinit LifeBlock kUntracked{};

inline void Retain(LifeBlock* life) {
    if (life && life != &kUntracked) ++life->holders;
}

// Kept out of line: the compiler can't follow the count across handles and would take a block
// that one handle frees as read by another afterwards.
[[gnu::noinline]] inline void Free(LifeBlock* life) {
    delete life;
}

inline void Release(LifeBlock* life) {
    if (life && life != &kUntracked && --life->holders == 0) Free(life);
}

}  // namespace detail

// Base of everything an engine::Ref can point at: objects and components. Its flag comes last,
// so a derived class's first small fields share its padding.
class Trackable {
    mutable detail::LifeBlock* life_ = nullptr;

public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    // False once the engine has carried out the destruction of this object.
    bool IsAlive() const { return !destroyed_; }

    detail::LifeBlock* Life() const {
        // A handle made between the destruction and the freeing of its target reads null at once.
        if (!life_) life_ = new detail::LifeBlock{!destroyed_};
        return life_;
    }

protected:
    ~Trackable() {
        if (life_) {
            life_->alive = false;
            detail::Release(life_);
        }
    }
    void MarkDestroyed() {
        if (life_) life_->alive = false;
        destroyed_ = true;
    }
    bool destroyed_ = false;
};

// A cheap non-owning handle that reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {
        detail::Retain(life_);
    }
    Ref(T& target) : Ref(&target) {}
    // This clang-format joins a requires clause to the declaration it constrains.
    // clang-format off
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Get()), life_(ptr_ ? other.life_ : nullptr) {
        detail::Retain(life_);
    }
    // clang-format on

    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { detail::Retain(life_); }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), life_(other.life_) {
        other.ptr_ = nullptr;
        other.life_ = nullptr;
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(ptr_, other.ptr_);
        std::swap(life_, other.life_);
        return *this;
    }
    ~Ref() { detail::Release(life_); }

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    detail::LifeBlock* life_ = nullptr;
};

}  // namespace engine
