#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// One address per method: a member listener's identity.
template <auto Method>
inline constexpr char kListenerKey = 0;
}  // namespace detail

// The listeners of a UI event (a click, a value change, an animation's end), run in the order
// they were added. A listener added during an invoke runs from the next invoke on; one removed
// during an invoke is skipped at once. A listener that throws is logged; the others still run.
//
//   button.onClick.AddListener<&Panel::Close>(this);     // removed with
//   RemoveListener<&Panel::Close>(this) int id = dropdown.onValueChanged.AddListener([](int v) {
//   ... });   // removed with RemoveListener(id)
template <class... Args>
class ListenerList {
public:
    using Function = std::function<void(Args...)>;

    int AddListener(Function listener) {
        return Add(std::move(listener), nullptr, nullptr, nullptr);
    }

    // A method of target; a target that is an engine object is skipped once destroyed.
    template <auto Method, class T>
    void AddListener(T* target) {
        Trackable* life = nullptr;
        if constexpr (std::is_base_of_v<Trackable, T>) life = target;
        Add([target](Args... args) { (target->*Method)(args...); }, target,
            &detail::kListenerKey<Method>, life);
    }

    void RemoveListener(int id) {
        Retire([&](const Entry& e) { return e.id == id; });
    }
    template <auto Method, class T>
    void RemoveListener(T* target) {
        Retire([&](const Entry& e) {
            return e.target == target && e.key == &detail::kListenerKey<Method>;
        });
    }
    void RemoveAllListeners() {
        Retire([](const Entry&) { return true; });
    }

    int listenerCount() const {
        int count = 0;
        for (const Entry& e : entries_) count += e.alive ? 1 : 0;
        return count;
    }

    void Invoke(Args... args) {
        ++invoking_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].alive || (entries_[i].tracked && !entries_[i].life)) continue;
            Function listener = entries_[i].listener;
            RunContained("listener", "ListenerList", [&] { listener(args...); });
        }
        if (--invoking_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }

private:
    struct Entry {
        int id;
        Function listener;
        const void* target;
        const void* key;
        bool tracked;
        Ref<Trackable> life;
        bool alive = true;
    };

    int Add(Function listener, const void* target, const void* key, Trackable* life) {
        entries_.push_back(
            {nextId_, std::move(listener), target, key, life != nullptr, Ref<Trackable>(life)});
        return nextId_++;
    }

    template <class Match>
    void Retire(Match&& match) {
        for (Entry& e : entries_)
            if (match(e)) e.alive = false;
        if (invoking_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
