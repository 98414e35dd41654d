/*
 * Ties event registrations to the time an animator state is active. The engine's callbacks arrive
 * at the private final methods, which pass them on to the virtual hooks; these begin a
 * registration period on entry and clean up on either kind of exit.
 */
#pragma once

#include "engine/animation/AnimatorController.h"
#include "game/framework/EventRegistrations.h"

namespace game {

// Base of behaviours attached to an animator state: its registrations are undone when the state
// or the state machine is exited.
class StateBase : public engine::StateMachineBehaviour {
public:
    // An override of one of these hooks has to call the base version, or the registrations are no
    // longer begun and cleaned up with the state.
    virtual void OnStateEnter() { registrations_.BeginPeriod(); }
    virtual void OnStateExit() { registrations_.CleanUp(); }
    virtual void OnStateMachineExit() { registrations_.CleanUp(); }

    void PrintAllRegisteredEvents() const { registrations_.PrintAll(); }
    const std::vector<EventRegistry>& eventList() const { return registrations_.List(); }

protected:
    void AddEvent(EventName name, Handler handler) { registrations_.Add(name, std::move(handler)); }
    void RemoveEvent(EventName name, const Handler& handler) {
        registrations_.Remove(name, handler);
    }
    void RemoveAllEvents() { registrations_.RemoveAll(); }
    static void InvokeEvent(EventName name, const Payload& payload = {}) {
        Events::InvokeEvent(name, payload);
    }

private:
    void StateEntered(engine::Animator&, const engine::AnimatorStateInfo&, int) final {
        OnStateEnter();
    }
    void StateExited(engine::Animator&, const engine::AnimatorStateInfo&, int) final {
        OnStateExit();
    }
    void StateMachineExited(engine::Animator&, int) final { OnStateMachineExit(); }

    EventRegistrations registrations_;
};

}  // namespace game
