#pragma once

#include "engine/core/Component.h"
#include "game/framework/EventRegistrations.h"

namespace game {

// Base of the game's components: remembers the bus registrations it makes and undoes them, and
// stops its routines, when the component is disabled or destroyed.
class ScriptBase : public engine::Component {
public:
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

    // AddEvent<&MyComponent::OnLevelBegin>(EventName::LevelBegin) binds this component's method.
    template <auto Method>
    void AddEvent(EventName name) {
        AddEvent(name, Handler::Of<Method>(Self<Method>()));
    }
    template <auto Method>
    void RemoveEvent(EventName name) {
        RemoveEvent(name, Handler::Of<Method>(Self<Method>()));
    }

    void BeforeEnable() override { registrations_.BeginPeriod(); }
    void AfterDisable() override { CleanUp(); }
    void AfterDestroy() override { CleanUp(); }

private:
    template <auto Method>
    auto* Self() {
        using Class = typename detail::MemberTraits<decltype(Method)>::Class;
        return static_cast<Class*>(this);
    }
    void CleanUp();

    EventRegistrations registrations_;
};

}  // namespace game
