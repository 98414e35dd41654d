#pragma once

#include <chrono>
#include <string_view>

namespace game {

// Calendar days saved as three ints (day, month, year) under a caller's prefix, and the two
// questions asked of them: before today, and at least a week back.
class Date {
public:
    using Day = std::chrono::year_month_day;
    // No date stored.
    static constexpr Day Unset{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};

    // Today on the device's local calendar.
    static Day CurrentDate();
    // Saving Unset clears the stored date.
    static void SaveDate(std::string_view prefix, Day d);
    // Unset when nothing was stored, or when the three ints form no calendar day.
    static Day LoadDate(std::string_view prefix);
    static bool IsPastDate(Day d);
    static bool IsPastWeek(Day d);
};

}  // namespace game
