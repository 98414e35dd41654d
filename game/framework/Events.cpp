/*
 * Keeps the per-run table of handler lists and changes it without disturbing raises in progress.
 * AddEvent and RemoveEvent edit through Writable, which swaps in a copy while a raise reads the
 * list; the outermost Invoke over the old list then frees it. Lookup makes the run's RunLists
 * first, because its destructor is what empties the table.
 */
#include "game/framework/Events.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// Kept out of line, so a lookup stays a few instructions.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowMissingKey(int value) {
    throw std::out_of_range("The event bus has no entry for EventName " + std::to_string(value));
}

}  // namespace

void Events::QVEvent::Clear() {
    if (!list_) return;
    if (list_->readers == 0)
        delete list_;
    else
        list_->retired = 1;
    list_ = nullptr;
}

Events::RunLists::~RunLists() {
    for (QVEvent& event : table_.events) event.Clear();
}

const std::vector<Handler>& Events::QVEvent::Handlers() const {
    static const std::vector<Handler> none;
    return list_ ? list_->handlers : none;
}

Events::QVEvent::List& Events::QVEvent::Writable() {
    if (!list_) {
        list_ = new List();
    } else if (list_->readers > 0) {
        auto* copy = new List{0, 0, list_->handlers};
        // The old list now belongs to its readers: a nested raise leaving at count 1 keeps it (1 >
        // 1 fails), the outermost leaving at 0 deletes it.
        list_->retired = 1;
        list_ = copy;
    }
    return *list_;
}

void Events::Initialize() {
    PerRun<RunLists>();
}

std::size_t Events::IndexOf(EventName name) {
    if (!engine::EnumIsDefined(name)) ThrowMissingKey(static_cast<int>(name));
    return static_cast<std::size_t>(static_cast<int>(name) - kMinValue);
}

Events::QVEvent& Events::Lookup(EventName name) {
    PerRun<RunLists>();
    return table_.events[IndexOf(name)];
}

void Events::InvokeWithoutHandlers(EventName name) {
    // Only the check matters here: an undefined name throws, a member without handlers passes
    // quietly.
    Lookup(name);
}

void Events::AddEvent(EventName name, Handler handler) {
    Lookup(name).Writable().handlers.push_back(std::move(handler));
}

void Events::RemoveEvent(EventName name, const Handler& handler) {
    const std::size_t index = IndexOf(name);
    if (!PerRunIfMade<RunLists>()) return;
    QVEvent& event = table_.events[index];
    if (!event.list_) return;
    const auto& current = event.list_->handlers;
    // Searching first spares a copy when the handler is absent; the erase then drops every equal
    // registration.
    if (std::find(current.begin(), current.end(), handler) == current.end()) return;
    std::erase(event.Writable().handlers, handler);
}

const Events::QVEvent& Events::GetEvent(EventName name) {
    return Lookup(name);
}

}  // namespace game
