#pragma once

#include "engine/core/Time.h"

#include <functional>
#include <vector>

namespace engine {

// Answers the service stand-ins give on their own (as a device would), due after a delay of
// unscaled time and delivered after the frame. One per player.
class ServiceScheduler {
public:
    static ServiceScheduler& Current();
    ServiceScheduler();
    ~ServiceScheduler();
    ServiceScheduler(const ServiceScheduler&) = delete;
    ServiceScheduler& operator=(const ServiceScheduler&) = delete;

    void After(float seconds, std::function<void()> answer);
    std::size_t PendingCount() const { return pending_.size(); }

private:
    void Deliver();
    struct Pending {
        Ticks due;
        std::function<void()> answer;
    };
    std::vector<Pending> pending_;
    int slot_ = 0;
};

}  // namespace engine
