#pragma once

#include "engine/core/Ref.h"
#include "game/framework/EventRegistrations.h"

namespace game {

// Base of behaviours attached to an animator state: its registrations are undone when the state
// or the state machine is exited.
class StateBase : public engine::Trackable {
public:
    virtual ~StateBase() = default;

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
    EventRegistrations registrations_;
};

}  // namespace game
