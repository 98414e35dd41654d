#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A service callback that several listeners subscribe to. A raise runs over the listeners as
// they stood when it began; removing a listener during a raise takes effect at once.
template <class... Args>
class ServiceEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    std::size_t Count() const { return listeners_.size(); }

    void Raise(const Args&... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot)
            if (Contains(entry.id)) entry.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    bool Contains(int id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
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
