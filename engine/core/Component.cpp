/*
 * Passes a component's name and transform requests to its object, and its enabling and routines to
 * the current player's world and scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->name();
}

void Component::SetEnabled(bool enabled) {
    Player::Current().world().SetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object's activity, not the component's own enabled flag.
    if (!object_->activeInHierarchy() || destroyed_) {
        Log::Error("Routine couldn't be started because the object '{}' is inactive", name());
        return {};
    }
    // Set before Start, because the routine's first stretch runs inside that call and may already
    // disable this component.
    startedRoutine_ = true;
    return Player::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Player::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Player::Current().routines().StopAll(*this);
}

}  // namespace engine
