#pragma once

#include "game/framework/EventName.h"
#include "game/framework/Handler.h"
#include "game/framework/Payload.h"
#include "game/framework/PerRun.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

// The game's event bus, one per run of the game. A raise runs every handler registered for the
// member at once, in registration order, on the raiser's stack. The list a raise runs over is the
// list as it stood when the raise began; handlers of destroyed components are skipped; a handler
// that throws ends the raise and the exception reaches the raiser.
class Events {
public:
    // The handler list of one member.
    class QVEvent {
    public:
        QVEvent() = default;
        ~QVEvent() { Clear(); }
        QVEvent(const QVEvent&) = delete;
        QVEvent& operator=(const QVEvent&) = delete;

        std::size_t Count() const { return list_ ? list_->handlers.size() : 0; }
        const std::vector<Handler>& Handlers() const;

    private:
        friend class Events;
        // Raises in progress read a list; a change then goes to a fresh copy (copy on write).
        struct List {
            std::uint32_t readers = 0;
            std::uint32_t retired = 0;  // 1 once replaced or emptied: goes when no raise reads it
            std::vector<Handler> handlers;
        };
        List& Writable();
        // Empties the list (one a raise still reads goes when that raise ends).
        void Clear();
        static void Invoke(List& list, const Payload& payload);
        List* list_ = nullptr;  // none until a handler is first added
    };

    static void AddEvent(EventName name, Handler handler);
    // Nothing to remove once the run that held the handler has ended.
    static void RemoveEvent(EventName name, const Handler& handler);
    static const QVEvent& GetEvent(EventName name);
    static void InvokeEvent(EventName name, const Payload& payload = {});
    // The same for a plain value, boxed without a destructor to run afterwards.
    template <class T>
    requires detail::PlainPayloadValue<T>
    static void InvokeEvent(EventName name, T&& value);
    static void Initialize();

private:
    static constexpr int kMinValue = engine::EnumRange<EventName>::min;
    static constexpr std::size_t kSize = engine::EnumRange<EventName>::max - kMinValue + 1;

    // Indexed by member value; a value that names no member has no entry. Kept at a fixed place, so
    // a raise finds its list with one load: only the run in progress has lists in it (players never
    // overlap), and its end empties them.
    struct Table {
        std::array<QVEvent, kSize> events;
    };
    static Table table_;
    // The run's hold on the table.
    struct RunLists {
        RunLists(const RunLists&) = delete;
        RunLists& operator=(const RunLists&) = delete;
        RunLists() = default;
        ~RunLists();
    };
    // The member's place in the table; fails for a value that names no member.
    static std::size_t IndexOf(EventName name);
    static QVEvent& Lookup(EventName name);
    [[gnu::noinline]] static void InvokeWithoutHandlers(EventName name);
    static void Raise(EventName name, const Payload& payload);
};

inline Events::Table Events::table_;

// Inline: a raise is a load to find the list and the loop.
// Raises nest, so the count a raise leaves is the one it found: restoring it rather than counting
// down keeps one raise's end and the next one's start from waiting on each other.
inline void Events::QVEvent::Invoke(List& list, const Payload& payload) {
    const std::uint32_t before = list.readers;
    list.readers = before + 1;
    const auto leave = [&list, before] {
        list.readers = before;
        // Retired (1) exceeds the count only when set with no raise left.
        if (list.retired > before) [[unlikely]]
            delete &list;
    };
    try {
        for (const Handler& handler : list.handlers)
            if (!handler.IsTargetDestroyed()) handler(payload);
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

inline void Events::Raise(EventName name, const Payload& payload) {
    const auto index = static_cast<std::size_t>(static_cast<int>(name) - kMinValue);
    QVEvent::List* list = index < kSize ? table_.events[index].list_ : nullptr;
    if (!list) [[unlikely]]
        return InvokeWithoutHandlers(name);
    QVEvent::Invoke(*list, payload);
}

inline void Events::InvokeEvent(EventName name, const Payload& payload) {
    Raise(name, payload);
}

template <class T>
requires detail::PlainPayloadValue<T>
inline void Events::InvokeEvent(EventName name, T&& value) {
    const detail::PlainPayload<T> box(std::forward<T>(value));
    Raise(name, box.payload);
}

}  // namespace game
