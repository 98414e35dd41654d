/*
 * Stores a calendar day as three integers in PrefsStore and reads it back, with 1 January of year
 * 1 meaning no date. Loading checks first the ranges and then whether the numbers form a real day.
 * The two questions compare day counts and answer false for Unset.
 */
#include "game/framework/Date.h"

#include "engine/core/Log.h"
#include "engine/platform/Calendar.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {

namespace {

using std::chrono::sys_days;

// The days the game's date type can hold: years 1 to 9999.
bool IsUsable(const Date::Day& d) {
    return d.ok() && d.year() >= std::chrono::year{1} && d.year() <= std::chrono::year{9999};
}

}  // namespace

Date::Day Date::CurrentDate() {
    return engine::Calendar::Today();
}

void Date::SaveDate(std::string_view prefix, Day d) {
    engine::PrefsStore::SetInt(SaveKeys::DateDay(prefix), static_cast<int>(unsigned{d.day()}));
    engine::PrefsStore::SetInt(SaveKeys::DateMonth(prefix), static_cast<int>(unsigned{d.month()}));
    engine::PrefsStore::SetInt(SaveKeys::DateYear(prefix), int{d.year()});
}

Date::Day Date::LoadDate(std::string_view prefix) {
    // The defaults of 1 add up to Unset, so a prefix never saved loads without a warning.
    const int year = engine::PrefsStore::GetInt(SaveKeys::DateYear(prefix), 1);
    const int month = engine::PrefsStore::GetInt(SaveKeys::DateMonth(prefix), 1);
    const int day = engine::PrefsStore::GetInt(SaveKeys::DateDay(prefix), 1);
    // Checked before the casts, where a negative number would wrap. 31 April passes here and is
    // caught by IsUsable.
    const bool inRange =
        year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    const Day loaded =
        inRange ? Day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(day)}}
                : Unset;
    if (inRange && IsUsable(loaded)) return loaded;
    engine::Log::Warning("The date saved under '{}' ({}-{}-{}) is no calendar day; read as unset",
                         prefix, year, month, day);
    return Unset;
}

bool Date::IsPastDate(Day d) {
    // Strictly earlier: today and future days give false.
    return d != Unset && sys_days{d} < sys_days{CurrentDate()};
}

bool Date::IsPastWeek(Day d) {
    // A day saved on the 1st gives false on the 7th (6 days) and true on the 8th.
    return d != Unset && (sys_days{CurrentDate()} - sys_days{d}).count() >= 7;
}

}  // namespace game
