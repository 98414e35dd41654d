#pragma once

#include "game/framework/Events.h"

#include <vector>

namespace game {

// One registration a component made on the bus.
struct EventRegistry {
    EventName name;
    Handler action;
    friend bool operator==(const EventRegistry& a, const EventRegistry& b) {
        return a.name == b.name && a.action == b.action;
    }
};

// The record of the bus registrations one owner made, so it can undo them all.
class EventRegistrations {
public:
    void Add(EventName name, Handler handler);
    void Remove(EventName name, const Handler& handler);
    void RemoveAll();
    void PrintAll() const;
    const std::vector<EventRegistry>& List() const { return eventList_; }

private:
    std::vector<EventRegistry> eventList_;
};

}  // namespace game
