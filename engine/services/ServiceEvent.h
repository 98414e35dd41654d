#pragma once

#include "engine/core/Signal.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A service callback that several listeners subscribe to: a Signal, with its policy.
template <class... Args>
class ServiceEvent : public Signal<Args...> {
public:
    ServiceEvent() : Signal<Args...>("service listener", "a service") {}
};

// Subscriptions one listener holds on service events; Clear (or destruction) removes them all.
class ServiceSubscriptions {
public:
    ServiceSubscriptions() = default;
    ServiceSubscriptions(const ServiceSubscriptions&) = delete;
    ServiceSubscriptions& operator=(const ServiceSubscriptions&) = delete;
    ~ServiceSubscriptions() { Clear(); }

    template <class... Args, class F>
    void Add(ServiceEvent<Args...>& event, F listener) {
        const int id = event.Add(std::move(listener));
        removers_.push_back([&event, id] { event.Remove(id); });
    }
    void Clear() {
        for (const auto& remove : removers_) remove();
        removers_.clear();
    }

private:
    std::vector<std::function<void()>> removers_;
};

}  // namespace engine
