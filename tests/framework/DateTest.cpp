/*
 * Checks that a calendar day can be stored under a key, read back and compared with today, where
 * today is either set by the test or taken from the machine. A day is kept as three integers,
 * under the key followed by Day, Month and Year. Values that are missing or form no accepted day
 * load as Unset, which never counts as past.
 */
#include "engine/platform/Calendar.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/Date.h"
#include "tests/support/RunFixture.h"

namespace {

using game::Date;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

Date::Day Ymd(int y, unsigned m, unsigned d) {
    return Date::Day{year{y}, month{m}, day{d}};
}

class DateTest : public testing_support::RunFixture {
protected:
    // Starts the engine with an empty scene list before each test body, as these tests need only
    // the stored preferences and the calendar.
    DateTest() : RunFixture([] { return std::vector<engine::SceneEntry>{}; }) { Start(); }
};

TEST_F(DateTest, DaysAndWeeksAreCountedAcrossTheYearsEnd) {
    // Early January puts the saved days in the year before, where comparing day numbers without
    // the year would go wrong. A week has passed from seven days on: December 28 is six days back,
    // December 27 is seven.
    engine::Calendar::SetToday(Ymd(2025, 1, 3));
    struct Case {
        Date::Day saved;
        bool pastDate;
        bool pastWeek;
    };
    const Case cases[] = {
        {Ymd(2025, 1, 3), false, false},   // today
        {Ymd(2025, 1, 4), false, false},   // tomorrow
        {Ymd(2025, 1, 2), true, false},    // yesterday
        {Ymd(2024, 12, 31), true, false},  // last year, three days back
        {Ymd(2024, 12, 28), true, false},  // six days
        {Ymd(2024, 12, 27), true, true},   // seven days
        {Ymd(2023, 1, 3), true, true},     // two years
        {Date::Unset, false, false},       // never saved
    };
    for (const Case& c : cases) {
        Date::SaveDate("LastLogged", c.saved);
        const Date::Day loaded = Date::LoadDate("LastLogged");
        EXPECT_EQ(loaded, c.saved);
        EXPECT_EQ(Date::IsPastDate(loaded), c.pastDate) << int{c.saved.year()};
        EXPECT_EQ(Date::IsPastWeek(loaded), c.pastWeek) << int{c.saved.year()};
    }
    // Reads what the last row left in the store, so the Unset case has to stay at the end of the
    // table.
    EXPECT_EQ(engine::PrefsStore::GetInt("LastLoggedDay"), 1) << "the unset date writes 1, 1, 1";
    EXPECT_EQ(engine::PrefsStore::GetInt("LastLoggedYear"), 1);
}

TEST_F(DateTest, AStoredDateSurvivesARestartAndAMissingOneIsUnset) {
    EXPECT_EQ(Date::LoadDate("WeekStart"), Date::Unset);
    EXPECT_FALSE(Date::IsPastDate(Date::LoadDate("WeekStart")));
    EXPECT_FALSE(Date::IsPastWeek(Date::LoadDate("WeekStart")));

    Date::SaveDate("WeekStart", Ymd(2024, 2, 29));
    EXPECT_EQ(engine::PrefsStore::GetInt("WeekStartDay"), 29);
    EXPECT_EQ(engine::PrefsStore::GetInt("WeekStartMonth"), 2);
    EXPECT_EQ(engine::PrefsStore::GetInt("WeekStartYear"), 2024);
    Restart();
    // From February 29 to March 7 is exactly seven days, the smallest gap that counts as a week.
    engine::Calendar::SetToday(Ymd(2024, 3, 7));
    EXPECT_EQ(Date::LoadDate("WeekStart"), Ymd(2024, 2, 29));
    EXPECT_TRUE(Date::IsPastWeek(Date::LoadDate("WeekStart")));
    EXPECT_EQ(Date::CurrentDate(), Ymd(2024, 3, 7));
}

TEST_F(DateTest, ThreeIntsThatMakeNoDayLoadAsUnset) {
    struct Case {
        int y, m, d;
    };
    // Years 0 and 10000 are valid for std::chrono, so the accepted range is narrower than its own
    // ok() check.
    const Case bad[] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {0, 5, 5},
                        {2024, 0, 1},  {2024, 1, -3}, {10000, 1, 1}};
    for (const Case& c : bad) {
        engine::PrefsStore::SetInt("P1Achievement_ShowedDate_0Year", c.y);
        engine::PrefsStore::SetInt("P1Achievement_ShowedDate_0Month", c.m);
        engine::PrefsStore::SetInt("P1Achievement_ShowedDate_0Day", c.d);
        // Without this, a warning from an earlier row could satisfy the check, since all rows
        // share one key.
        log.Clear();
        EXPECT_EQ(Date::LoadDate("P1Achievement_ShowedDate_0"), Date::Unset)
            << c.y << "-" << c.m << "-" << c.d;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "P1Achievement_ShowedDate_0"));
    }
}

TEST_F(DateTest, WithoutASetDayTodayIsTheMachinesLocalDay) {
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const Date::Day today = Date::CurrentDate();
    EXPECT_TRUE(today.ok());
    // Local time is within a day of UTC.
    const auto gap = std::chrono::sys_days{today} - now;
    EXPECT_LE(std::chrono::abs(gap).count(), 1);
}

}  // namespace
