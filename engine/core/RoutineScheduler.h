#pragma once

#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

enum class RoutinePhase { Update, EndOfFrame };

// Owns the running routines and resumes each when its wait is over.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    void Step(RoutinePhase phase);

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        Routine routine;
        bool running = false;
        bool stopped = false;
    };
    void Resume(Entry& entry, std::coroutine_handle<> leaf);
    void Finish(Entry& entry);
    void Compact();
    static bool Ready(const WaitState& wait, RoutinePhase phase, const TimeState& time);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    bool stepping_ = false;
    bool inEndOfFrame_ = false;
    // Whether an entry may be stopped and not yet erased: most steps have none to erase.
    bool anyStopped_ = false;
    friend detail::RoutinePromise;
    friend WaitState detail::MakeWait(WaitKind, float);
};

}  // namespace engine
