#pragma once

#include "engine/core/Signal.h"

#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// One address per method: a member listener's identity.
template <auto Method>
inline constexpr char kListenerKey = 0;
}  // namespace detail

// The listeners of a UI event (a click, a value change, an animation's end): a Signal, with its
// policy, under the names the game calls.
//
//   button.onClick.AddListener<&Panel::Close>(this);   // RemoveListener<&Panel::Close>(this)
//   int id = dropdown.onValueChanged.AddListener([](int v) { ... });   // RemoveListener(id)
template <class... Args>
class ListenerList {
public:
    using Function = typename Signal<Args...>::Function;

    int AddListener(Function listener) { return signal_.Add(std::move(listener)); }

    // A method of target; a target that is an engine object is skipped once destroyed.
    template <auto Method, class T>
    void AddListener(T* target) {
        typename Signal<Args...>::Binding binding{target, &detail::kListenerKey<Method>};
        if constexpr (std::is_base_of_v<Trackable, T>) binding.life = target;
        signal_.Add([target](Args... args) { (target->*Method)(args...); }, binding);
    }

    void RemoveListener(int id) { signal_.Remove(id); }
    template <auto Method, class T>
    void RemoveListener(T* target) {
        signal_.RemoveBound(target, &detail::kListenerKey<Method>);
    }
    void RemoveAllListeners() { signal_.Clear(); }

    int listenerCount() const { return static_cast<int>(signal_.Count()); }

    void Invoke(Args... args) { signal_.Raise(args...); }

private:
    Signal<Args...> signal_{"listener", "ListenerList"};
};

}  // namespace engine
