#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Holds at most one of a chapter's routines: starting one stops the one it held.
class RoutineSlot {
public:
    void Run(engine::Component& owner, engine::Routine routine) {
        Stop(owner);
        handle_ = owner.StartRoutine(std::move(routine));
    }
    void Stop(engine::Component& owner) { owner.StopRoutine(handle_); }

private:
    engine::RoutineHandle handle_;
};

}  // namespace game
