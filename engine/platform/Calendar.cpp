/*
 * Reports the current player's set day if there is one, and otherwise reads the system clock on
 * each call, so the date rolls over at local midnight.
 */
#include "engine/platform/Calendar.h"

#include "engine/core/Player.h"

#include <ctime>

namespace engine {
namespace {

struct CalendarState {
    std::optional<std::chrono::year_month_day> today;
};

std::chrono::year_month_day LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace

std::chrono::year_month_day Calendar::Today() {
    const auto& set = Player::Current().Module<CalendarState>().today;
    return set ? *set : LocalToday();
}

void Calendar::SetToday(std::optional<std::chrono::year_month_day> day) {
    // An empty optional returns Today() to the clock.
    Player::Current().Module<CalendarState>().today = day;
}

}  // namespace engine
