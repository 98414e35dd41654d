#include "game/framework/Events.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace game {
namespace {

constexpr int kMinValue = engine::EnumRange<EventName>::min;
constexpr int kMaxValue = engine::EnumRange<EventName>::max;

// Indexed by member value; a value that names no member has no entry.
std::array<std::optional<Events::QVEvent>, kMaxValue - kMinValue + 1> eventList;
bool isInitialized = false;

// Kept out of line, so a lookup stays a few instructions.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowMissingKey(int value) {
    throw std::out_of_range("The event bus has no entry for EventName " + std::to_string(value));
}

}  // namespace

Events::QVEvent::QVEvent() : list_(new List()) {}

Events::QVEvent::~QVEvent() {
    if (!list_) return;
    if (list_->readers == 0)
        delete list_;
    else
        list_->retired = true;
}

Events::QVEvent::QVEvent(QVEvent&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}

Events::QVEvent::List& Events::QVEvent::Writable() {
    if (list_->readers > 0) {
        auto* copy = new List{0, false, list_->handlers};
        list_->retired = true;
        list_ = copy;
    }
    return *list_;
}

void Events::QVEvent::Invoke(const Payload& payload) const {
    List* list = list_;
    ++list->readers;
    struct Release {
        List* list;
        ~Release() {
            if (--list->readers == 0 && list->retired) delete list;
        }
    } release{list};
    for (const Handler& handler : list->handlers)
        if (!handler.IsTargetDestroyed()) handler(payload);
}

void Events::Initialize() {
    if (isInitialized) return;
    for (EventName name : engine::EnumValues<EventName>())
        eventList[static_cast<std::size_t>(static_cast<int>(name) - kMinValue)].emplace();
    isInitialized = true;
}

Events::QVEvent& Events::Lookup(EventName name) {
    if (!isInitialized) Initialize();
    const int value = static_cast<int>(name);
    if (value < kMinValue || value > kMaxValue ||
        !eventList[static_cast<std::size_t>(value - kMinValue)])
        ThrowMissingKey(value);
    return *eventList[static_cast<std::size_t>(value - kMinValue)];
}

void Events::AddEvent(EventName name, Handler handler) {
    Lookup(name).Writable().handlers.push_back(std::move(handler));
}

void Events::RemoveEvent(EventName name, const Handler& handler) {
    QVEvent& event = Lookup(name);
    const auto& current = event.list_->handlers;
    if (std::find(current.begin(), current.end(), handler) == current.end()) return;
    std::erase(event.Writable().handlers, handler);
}

const Events::QVEvent& Events::GetEvent(EventName name) {
    return Lookup(name);
}

void Events::InvokeEvent(EventName name, const Payload& payload) {
    Lookup(name).Invoke(payload);
}

}  // namespace game
