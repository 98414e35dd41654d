#pragma once

#include <cstdint>
#include <vector>

namespace game {
namespace detail {

// Everything one run of the game keeps: each piece made on first use, all of them destroyed in
// reverse order of creation when the run's engine::Player goes.
class RunStore {
public:
    RunStore();
    ~RunStore();
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

    template <class T>
    T& Make();

    // The store of the running player, made with its first piece.
    static RunStore& Current();
    // The number of the run in progress, 0 while no store exists. Numbers are never reused, so a
    // piece cached by an ended run never matches.
    static inline std::uint64_t run = 0;

private:
    struct Piece {
        void* object;
        void (*destroy)(void* object) noexcept;
        void (*forget)() noexcept;
    };
    std::vector<Piece> pieces_;
};

// Where the run's T is cached, so that finding it is a compare and a load.
template <class T>
struct RunSlot {
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    static inline std::uint64_t run = kNone;
    static inline T* object = nullptr;
    static void Forget() noexcept {
        run = kNone;
        object = nullptr;
    }
};

template <class T>
T& RunStore::Make() {
    T* object = new T();
    pieces_.push_back(
        {object, [](void* o) noexcept { delete static_cast<T*>(o); }, &RunSlot<T>::Forget});
    RunSlot<T>::object = object;
    RunSlot<T>::run = run;
    return *object;
}

template <class T>
[[gnu::noinline]] T& MakePerRun() {
    return RunStore::Current().Make<T>();
}

}  // namespace detail

// The game's process-wide state lives for one run of the game: one T per engine::Player, made on
// first use and destroyed with the player, so a new player starts the game afresh. Fails when no
// player is running.
template <class T>
T& PerRun() {
    using Slot = detail::RunSlot<T>;
    if (Slot::run == detail::RunStore::run) [[likely]]
        return *Slot::object;
    return detail::MakePerRun<T>();
}

// The run's T when this run has made it already, otherwise null (and nothing is made).
template <class T>
T* PerRunIfMade() {
    using Slot = detail::RunSlot<T>;
    return Slot::run == detail::RunStore::run ? Slot::object : nullptr;
}

}  // namespace game
