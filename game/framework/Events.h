#pragma once

#include "game/framework/EventName.h"
#include "game/framework/Handler.h"
#include "game/framework/Payload.h"

#include <cstdint>
#include <vector>

namespace game {

// The process-wide event bus. A raise runs every handler registered for the member at once, in
// registration order, on the raiser's stack. The list a raise runs over is the list as it stood
// when the raise began; handlers of destroyed components are skipped; a handler that throws ends
// the raise and the exception reaches the raiser.
class Events {
public:
    // The handler list of one member.
    class QVEvent {
    public:
        QVEvent();
        ~QVEvent();
        QVEvent(const QVEvent&) = delete;
        QVEvent& operator=(const QVEvent&) = delete;
        QVEvent(QVEvent&& other) noexcept;

        std::size_t Count() const { return list_->handlers.size(); }
        const std::vector<Handler>& Handlers() const { return list_->handlers; }

    private:
        friend class Events;
        // Raises in progress read a list; a change then goes to a fresh copy (copy on write).
        struct List {
            std::uint32_t readers = 0;
            bool retired = false;
            std::vector<Handler> handlers;
        };
        List& Writable();
        void Invoke(const Payload& payload) const;
        List* list_;
    };

    static void AddEvent(EventName name, Handler handler);
    static void RemoveEvent(EventName name, const Handler& handler);
    static const QVEvent& GetEvent(EventName name);
    static void InvokeEvent(EventName name, const Payload& payload = {});
    static void Initialize();

private:
    static QVEvent& Lookup(EventName name);
};

}  // namespace game
