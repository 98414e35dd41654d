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

    // The owner's enabled period begins: its next clean-up will run.
    void BeginPeriod() { safeToGo_ = false; }
    // Removes every registration once per period; false when that was done already.
    bool CleanUp();

private:
    std::vector<EventRegistry> eventList_;
    bool safeToGo_ = false;
};

}  // namespace game
