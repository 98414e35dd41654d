#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The engine's one list of listeners: UI events, service callbacks, scene loads and the frame's
// work slots are signals, and all of them keep one policy:
// - listeners run in the order they were added;
// - a listener added during a raise runs from the next raise on;
// - a listener removed during a raise is skipped at once, by that raise too;
// - a listener that throws is logged here, at the engine's boundary, and the others still run;
// - a listener bound to an engine object is skipped once the object is destroyed.
// Raises may nest (a listener may raise its own signal again).
template <class... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;

    // Who a listener belongs to: `target` and `key` identify it for RemoveBound; `life` is the
    // engine object whose destruction silences it.
    struct Binding {
        const void* target = nullptr;
        const void* key = nullptr;
        Trackable* life = nullptr;
    };

    // `what` and `owner` name the listeners in the log line of a throw.
    explicit Signal(std::string_view what = "listener", std::string_view owner = "a signal")
        : what_(what), owner_(owner) {}
    // A copy takes the listeners that are not removed (a field copied with its owner).
    Signal(const Signal& other) : what_(other.what_), owner_(other.owner_), nextId_(other.nextId_) {
        for (const auto& e : other.entries_)
            if (!e->removed) entries_.push_back(std::make_unique<Entry>(*e));
    }
    Signal& operator=(const Signal& other) {
        if (this != &other) *this = Signal(other);
        return *this;
    }
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;
    ~Signal() = default;

    int Add(Function listener, const Binding& binding = {}) {
        entries_.push_back(
            std::make_unique<Entry>(Entry{nextId_, std::move(listener), binding.target, binding.key,
                                          binding.life != nullptr, Ref<Trackable>(binding.life)}));
        return nextId_++;
    }
    void Remove(int id) {
        Retire([id](const Entry& e) { return e.id == id; });
    }
    void RemoveBound(const void* target, const void* key) {
        Retire([&](const Entry& e) { return e.target == target && e.key == key; });
    }
    void Clear() {
        Retire([](const Entry&) { return true; });
    }

    // The listeners not removed, those of destroyed objects included.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& e : entries_) count += e->removed ? 0 : 1;
        return count;
    }

    void Raise(const Args&... args) {
        ++raising_;
        // Entries are only erased between raises, so each stays where it is while it runs.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& e = *entries_[i];
            if (e.removed || (e.tracked && !e.life)) continue;
            RunContained(what_, owner_, [&] { e.listener(args...); });
        }
        if (--raising_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Function listener;
        const void* target;
        const void* key;
        bool tracked;
        Ref<Trackable> life;
        bool removed = false;
    };

    template <class Match>
    void Retire(Match&& match) {
        for (auto& e : entries_)
            if (!e->removed && match(*e)) e->removed = retired_ = true;
        if (raising_ == 0) Compact();
    }
    void Compact() {
        if (!retired_) return;
        std::erase_if(entries_, [](const auto& e) { return e->removed; });
        retired_ = false;
    }

    std::string_view what_;
    std::string_view owner_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
    int raising_ = 0;
    bool retired_ = false;
};

}  // namespace engine
