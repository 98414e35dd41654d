#pragma once

#include <chrono>
#include <optional>

namespace engine {

// The device's local calendar day. Headless it is the machine's local date; a host or a test may
// set the day it reports instead (a set day stays until another is set or it is cleared).
class Calendar {
public:
    static std::chrono::year_month_day Today();
    static void SetToday(std::optional<std::chrono::year_month_day> day);
};

}  // namespace engine
