#pragma once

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

private:
    struct Piece {
        void* object;
        void (*destroy)(void* object) noexcept;
        void (*forget)() noexcept;
    };
    std::vector<Piece> pieces_;
};

// Where the run's T is cached, so that finding it is a load and a test: the store forgets every
// piece before destroying it, so a cached T is always the running store's.
template <class T>
struct RunSlot {
    static inline T* object = nullptr;
    static void Forget() noexcept { object = nullptr; }
};

template <class T>
T& RunStore::Make() {
    T* object = new T();
    pieces_.push_back(
        {object, [](void* o) noexcept { delete static_cast<T*>(o); }, &RunSlot<T>::Forget});
    RunSlot<T>::object = object;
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
    if (T* object = detail::RunSlot<T>::object) [[likely]]
        return *object;
    return detail::MakePerRun<T>();
}

// The run's T when this run has made it already, otherwise null (and nothing is made).
template <class T>
T* PerRunIfMade() {
    return detail::RunSlot<T>::object;
}

}  // namespace game
