/*
 * Keeps a record of each subscription made through it, so that an owner can drop them all at once.
 * Add and Remove update the record and Events together, and CleanUp performs the teardown a single
 * time.
 */
#include "game/framework/EventRegistrations.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

void EventRegistrations::Add(EventName name, Handler handler) {
    if (handler.IsNull()) return;
    // The record takes its copy first, because the next line moves the handler away.
    eventList_.push_back({name, handler});
    Events::AddEvent(name, std::move(handler));
}

void EventRegistrations::Remove(EventName name, const Handler& handler) {
    auto it = std::find(eventList_.begin(), eventList_.end(), EventRegistry{name, handler});
    // Erases one record only, so a handler added twice keeps its other entry.
    if (it != eventList_.end()) eventList_.erase(it);
    Events::RemoveEvent(name, handler);
}

void EventRegistrations::RemoveAll() {
    for (const EventRegistry& record : eventList_) Events::RemoveEvent(record.name, record.action);
    eventList_.clear();
}

bool EventRegistrations::CleanUp() {
    if (safeToGo_) return false;
    RemoveAll();
    safeToGo_ = true;
    return true;
}

void EventRegistrations::PrintAll() const {
    for (const EventRegistry& record : eventList_)
        engine::Log::Info("Event name: {}, action: {}", engine::EnumName(record.name),
                          record.action.MethodName());
}

}  // namespace game
