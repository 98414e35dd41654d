/*
 * Tests the quests, from a single Achievement up to the shipped quest panel. An entry must be
 * activated before it counts, writes its progress to the saved preferences and stops at its
 * target. For the panel, Load builds a scene with the daily and weekly pools a test gives; game
 * events then reach the entries through the controller, and the tests read the result from the
 * active sets, the rows, the badge and the diamonds. The saved flags and the pinned calendar day
 * carry over from one Load to the next, so the order of SetDay, Load and taps matters.
 */
#include "content/meta/AchievementPools.h"
#include "content/meta/QuestPanel.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Calendar.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/DeferredPart.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Money.h"
#include "game/economy/MoneyThrowedToBoardParameters.h"
#include "game/economy/MoniesController.h"
#include "game/economy/Stats.h"
#include "game/framework/Events.h"
#include "game/meta/Achievement.h"
#include "game/meta/AchievementUI.h"
#include "game/meta/AchievementsController.h"
#include "game/meta/AchievementsTutorial.h"
#include "game/meta/AchievementsUIController.h"
#include "game/meta/EnumConverter.h"
#include "game/shell/Currencies.h"
#include "game/shell/DollarUIAnim.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using game::Achievement;
using game::AchievementPeriod;
using game::AchievementType;
using game::EventName;
using game::MoneyValue;
using namespace std::chrono;

namespace {

// Only the tier is set, which is what the quests go by when such a note is thrown or spent.
game::Money Note(MoneyValue tier) {
    game::Money note;
    note.moneyValue = tier;
    return note;
}

// Builds an entry straight from its fields, without the JSON parser and its checks, so a test can
// also have a target of 0, which the parser turns down. The entry has no prefix and does not count
// until Activate is called.
Achievement Entry(int index, AchievementType type, float target,
                  MoneyValue tier = MoneyValue::Level2) {
    Achievement a;
    a._index = index;
    a._achievementType = type;
    a._target = target;
    a.TargetMoneyValue = tier;
    return a;
}

class AchievementTest : public testing_support::EngineFixture {
protected:
    // Takes the pinned day away again; otherwise a date set by one test would still hold in the
    // next.
    void TearDown() override { engine::Calendar::SetToday(std::nullopt); }
};

TEST_F(AchievementTest, EachCounterCountsItsOwnActionAndCompletesOnceAtItsTarget) {
    testing_support::BusRecorder bus{{EventName::AchievementAchieved,
                                      EventName::CustomAnalyticEventWithFloat,
                                      EventName::UpdatePaddleText}};
    Achievement tap = Entry(3, AchievementType::Story_NumOfTap, 2);
    // The prefix goes in front of the saved keys, so this entry with index 3 writes
    // DAchievement_IsAchieved_3.
    tap.SetPrefsPrefix("D");
    tap.OnTapped();  // not active yet
    tap.Activate(AchievementPeriod::Daily);
    tap.OnClothFolded();  // another type's counter
    tap.OnTapped();
    EXPECT_EQ(tap.GetValueText(), "1/2");
    EXPECT_FLOAT_EQ(tap.GetPercent(), 0.5f);
    tap.OnTapped();
    tap.OnTapped();  // complete: no more counting
    EXPECT_TRUE(tap.IsAchieved());
    EXPECT_FALSE(tap.IsActive());
    EXPECT_EQ(tap.PerformedActionCount(), 2);
    EXPECT_EQ(engine::PrefsStore::GetInt("DAchievement_IsAchieved_3"), 1);
    EXPECT_EQ(bus.Count(EventName::AchievementAchieved), 1);
    // Of the four taps only two counted, and the paddle text was refreshed twice. The achievement
    // and its analytic event come once, since the entry goes inactive on reaching its target.
    EXPECT_EQ(bus.Count(EventName::UpdatePaddleText), 2);
    ASSERT_EQ(bus.Count(EventName::CustomAnalyticEventWithFloat), 1);

    Achievement spend = Entry(4, AchievementType::Story_ConsecutiveSpend, 5);
    spend.Activate(AchievementPeriod::Weekly);
    // Three spends of the target tier bring the count to 3 of 5, and one of another tier puts it
    // back to 0, not to 1. The next Level2 spend makes it 1, saved under a key without a prefix
    // because none was set here.
    for (int i = 0; i < 3; ++i) spend.OnConsecutiveSpended(MoneyValue::Level2);
    spend.OnConsecutiveSpended(MoneyValue::Level3);  // the streak breaks
    EXPECT_EQ(spend.PerformedActionCount(), 0);
    spend.OnConsecutiveSpended(MoneyValue::Level2);
    EXPECT_EQ(engine::PrefsStore::GetInt("Achievement_PerformedActionCount_4"), 1);

    Achievement bed = Entry(5, AchievementType::MetaHouse_DurationUseBed, 3);
    bed.Activate(AchievementPeriod::Daily);
    // Five seconds of television are more than the bed's target of 3, yet add nothing, for a step
    // must carry the entry's own type. The bed's first 1.5 seconds show as 1/3 because the text
    // drops the fraction; the count keeps it, so the second 1.5 makes 3 and completes the entry.
    bed.OnTimerStepped(AchievementType::MetaHouse_DurationUseTVUnit, 5);
    bed.OnTimerStepped(AchievementType::MetaHouse_DurationUseBed, 1.5f);
    EXPECT_EQ(bed.GetValueText(), "1/3");
    bed.OnTimerStepped(AchievementType::MetaHouse_DurationUseBed, 1.5f);
    EXPECT_TRUE(bed.IsAchieved());

    Achievement never = Entry(6, AchievementType::Story_NumOfTap, 0);
    // With a target of 0 there is nothing to reach, so the entry refuses to perform even when it
    // has been activated and is asked for its own type.
    never.Activate(AchievementPeriod::Daily);
    EXPECT_FALSE(never.CanPerform(AchievementType::Story_NumOfTap));
}

TEST_F(AchievementTest, TextsShowTheirTargetsAndATypeOutsideTheTableShowsNoProgress) {
    struct Case {
        AchievementType type;
        float target;
        std::string text;
    };
    // Gold keeps its fraction in the text (2.5 stays 2.5), while durations are cut to whole
    // seconds: 25.9 gives 25, not 26. The merge and spend cases take Entry's default tier, Level2,
    // and their 0 is the text expected for that tier.
    const Case cases[] = {
        {AchievementType::Story_TotalCollectedGold, 2.5f, "BEG 2.5"},
        {AchievementType::MetaHouse_DurationUseBed, 25.9f, "SLEEP FOR 25 SECONDS"},
        {AchievementType::MetaHouse_DurationSitCouch, 30, "SIT FOR 30 SECONDS"},
        {AchievementType::MetaHouse_DurationUseHeater, 30, "WARM UP FOR 30 SECONDS"},
        {AchievementType::MetaHouse_DurationUseTVUnit, 30, "WATCH TV FOR 30 SECONDS"},
        {AchievementType::MetaHouse_NumberOfFoldedShirt, 25, "25x FOLD CLOTHES"},
        {AchievementType::MetaHouse_DurationTakeShower, 15, "TAKE SHOWER FOR 15 SECONDS"},
        {AchievementType::Story_NumOfTap, 100, "TAP 100 TIMES"},
        {AchievementType::Story_Merge, 10, "10x MERGE 0"},
        {AchievementType::Story_ConsecutiveSpend, 4, "4x SPEND 0 IN A ROW"},
        {AchievementType::Unidentified, 4, "UNDEFINED ACHIEVEMENT TEXT!!"},
    };
    for (const Case& c : cases) EXPECT_EQ(Entry(1, c.type, c.target).DescriptionText(), c.text);
    EXPECT_TRUE(
        log.Contains("Achievement type is undefined! You must define an achievement "
                     "type. Prefix: , Index: 1"));
    EXPECT_EQ(Entry(1, AchievementType::Unidentified, 4).GetValueText(), "");
    // The number 12 stands outside the types the texts know. Like Unidentified it gives an empty
    // value text, and it leaves a log line that is matched as written here, so this string and the
    // game's message must change together.
    Achievement odd = Entry(1, static_cast<AchievementType>(12), 4);
    EXPECT_EQ(odd.GetValueText(), "");
    EXPECT_TRUE(log.Contains("Imlement valueText format of new AchievementType"));
    EXPECT_EQ(odd.DescriptionText(), "UNDEFINED ACHIEVEMENT TEXT!!");
    // No _prizeOverride is set, so the default prize of 10 applies; the claim tests below count on
    // that amount.
    EXPECT_EQ(Entry(1, AchievementType::Story_NumOfTap, 4).Prize(), 10);
}

// Both entries ask for Level1, a note nobody throws once the minimum drop is 2. Activate therefore
// lifts the tier: the spend quest to the lowest note thrown, the merge quest one step above it.
TEST_F(AchievementTest, ActivationFitsTheTargetTierToTheStats) {
    game::Stats::SetMinDrop(2);  // passers-by throw Level3 and up
    Achievement merge = Entry(1, AchievementType::Story_Merge, 5, MoneyValue::Level1);
    Achievement spend = Entry(2, AchievementType::Story_ConsecutiveSpend, 5, MoneyValue::Level1);
    merge.Activate(AchievementPeriod::Daily);
    spend.Activate(AchievementPeriod::Daily);
    EXPECT_EQ(static_cast<int>(spend.TargetMoneyValue), game::Stats::MinDropValue());
    EXPECT_EQ(static_cast<int>(merge.TargetMoneyValue), game::Stats::MinDropValue() + 1);
}

// Conversions run both ways between stations and quest types, and from clickable activities to
// quest types. Where there is no counterpart the result is a marker value: a merge quest belongs
// to no station and gives Undefined, the cat gives Unidentified and is also named in the log.
TEST_F(AchievementTest, TheStationsAndActivitiesMapToTheirTypes) {
    using Activity = game::ClickableObjects::ClickableObjectTypes;
    EXPECT_EQ(game::EnumConverter::ConvertToAchievementType(game::ItemType::Wardrobe),
              AchievementType::MetaHouse_NumberOfFoldedShirt);
    EXPECT_EQ(game::EnumConverter::ConvertToItemType(AchievementType::MetaHouse_DurationTakeShower),
              game::ItemType::Shower);
    EXPECT_EQ(game::EnumConverter::ConvertToItemType(AchievementType::Story_Merge),
              game::ItemType::Undefined);
    EXPECT_EQ(game::EnumConverter::ConvertToAchievementType(Activity::Couch),
              AchievementType::MetaHouse_DurationSitCouch);
    EXPECT_EQ(game::EnumConverter::ConvertToAchievementType(Activity::Cat),
              AchievementType::Unidentified);
    EXPECT_TRUE(log.Contains("Implement new miniGameType conversion (MiniGameType: Cat)"));
}

TEST(AchievementPoolsTest, TheShippedPoolsLoadAndAWrongEntryIsNamed) {
    const auto shipped = content::LoadAchievementPools();
    EXPECT_TRUE(shipped.errors.empty());
    // The panel has five daily rows, which a smaller pool could not fill.
    EXPECT_GE(shipped.daily.size(), 5u);
    EXPECT_GE(shipped.weekly.size(), 5u);
    // Only the first daily entry loads. The other four have one mistake each: index 0 again, an
    // unknown type, a target of 0, an unknown tier. Messages number the entries from 1 by their
    // place, so the one with index 3 is reported as entry 5.
    const auto bad = content::ParseAchievementPools(R"({"dailyPrefix": "D",
        "daily": [{"index": 0, "type": "Story_NumOfTap", "target": 5},
                  {"index": 0, "type": "Story_Merge", "target": 5},
                  {"index": 1, "type": "Story_Dance", "target": 5},
                  {"index": 2, "type": "Story_Merge", "target": 0},
                  {"index": 3, "type": "Story_Merge", "target": 4, "tier": "Level13"}],
        "weekly": []})");
    EXPECT_EQ(bad.daily.size(), 1u);
    EXPECT_EQ(bad.errors,
              (std::vector<std::string>{"daily entry 2: another entry has the index 0",
                                        "daily entry 3: type Story_Dance is no kind of achievement",
                                        "daily entry 4: target wants a number above 0",
                                        "daily entry 5: tier \"Level13\" is no note tier"}));
}

// A scene with the shipped quest panel and the controller on pools the test gives.
class AchievementsControllerTest : public AchievementTest {
protected:
    void SetUp() override {
        content::RegisterQuestResources();
        // The roll-over tests reckon from this day: the 31st is one day on, 1 January crosses the
        // year, and 6 January is the seventh day after it.
        SetDay(2026y / December / 30d);
    }

    void SetDay(year_month_day day) { engine::Calendar::SetToday(day); }

    // A new scene (the shown sets are rebuilt from the saved flags).
    void Load(std::vector<Achievement> daily, std::vector<Achievement> weekly = {}) {
        // The old canvas and HUD go first and a frame passes before the new ones are built, so
        // that lookups by type or name find the new panel. The saved preferences stay, which makes
        // a second Load act like a return to the scene. Row references taken before a Load must
        // not be used after it.
        if (root) engine::Destroy(*root);
        if (hud) engine::Destroy(*hud);
        Step();
        Build([&] {
            auto& canvas = CreateObject("Canvas").AddComponent<engine::Canvas>();
            root = &canvas.gameObject();
            hud = &CreateObject("Hud", &canvas.transform());
            auto& money =
                CreateObject("Monies", &canvas.transform()).AddComponent<game::MoniesController>();
            // Note values double from 10 upwards: 10, 20, 40 and so on to 20480 for the twelfth.
            // The 40 expected of the gold quest comes from this table.
            for (int i = 0; i < 12; ++i)
                money._monies.push_back({static_cast<MoneyValue>(i), 10 << i});
            controller = &content::AddQuestPanel(canvas.transform(), hud->transform(), nullptr);
            // Daily entries save under the prefix D and weekly ones under none, so both pools may
            // use the same index without sharing a count or a flag. The pools must be in place
            // before the frames stepped after Build, for the tests read the chosen sets right
            // after those.
            controller->_prefsPrefix = "D";
            controller->_achievements = std::move(daily);
            controller->_weeklyAchievements = std::move(weekly);
        });
        Step(2);
    }

    // Reads the controller's active set, not the rows on screen, and keeps the controller's order,
    // so a comparison also checks the order in which the entries stand.
    std::vector<int> Shown(AchievementPeriod period) const {
        std::vector<int> shown;
        for (const Achievement* a : controller->ActiveAchievements())
            if (a->Period == period) shown.push_back(a->Index());
        return shown;
    }

    // Looked up anew at each call, since Load replaces the panel. Call Load first: there must be a
    // panel to find.
    game::AchievementsUIController& Ui() const {
        return *engine::FindObjectOfType<game::AchievementsUIController>();
    }
    game::AchievementUI& Row(AchievementPeriod period, int place) const {
        return *(period == AchievementPeriod::Daily ? Ui().DailyRows() : Ui().WeeklyRows())
                    .at(static_cast<std::size_t>(place));
    }
    // Each tap gets its own frame, because a second action in the same frame has no floating text
    // and counts at once. With a text, the count goes up only when the text lands, hence the wait
    // before a test reads it.
    void Tap(int times) {
        for (int i = 0; i < times; ++i) {
            game::Events::InvokeEvent(EventName::BegTap);
            Step();
        }
        RunFor(1.2f);  // the floating texts land
    }
    // Runs the click handlers directly, with no pointer involved. The row's contents must have
    // been built, as GetButton is null until then.
    void Claim(game::AchievementUI& row) { row.GetButton()->onClick.Invoke(); }

    // The scene owns these objects. The pointers are null until the first Load, and each Load sets
    // them to the new scene's objects.
    engine::GameObject* root = nullptr;
    engine::GameObject* hud = nullptr;
    game::AchievementsController* controller = nullptr;
};

// One entry for each of ten types, its index equal to the type's number. No entry is passed over
// for sharing a type, and a day's set of five leaves exactly five for the next.
std::vector<Achievement> TenTypes() {
    std::vector<Achievement> pool;
    for (int t = 0; t < 10; ++t) pool.push_back(Entry(t, static_cast<AchievementType>(t), 50));
    return pool;
}

// Six of the ten types need an upgraded station; without these flags only the four story types
// could be shown. Call it before Load, as the sets are chosen there.
void UpgradeEveryStation() {
    for (const char* station : {"Bed", "Couch", "Heater", "TV", "Wardrobe", "Shower"})
        engine::PrefsStore::SetInt(std::string("MetaItemIndex_") + station, 1);
}

TEST_F(AchievementsControllerTest,
       AFirstStartShowsOneOfEachTypeAndHouseTypesOnlyForUpgradedStations) {
    auto pool = [] {
        return std::vector<Achievement>{
            Entry(0, AchievementType::Story_NumOfTap, 5),
            Entry(1, AchievementType::Story_NumOfTap, 9),
            Entry(2, AchievementType::MetaHouse_DurationUseTVUnit, 5),
            Entry(3, AchievementType::Story_Merge, 5),
            Entry(4, AchievementType::Story_TotalCollectedGold, 5),
            Entry(5, AchievementType::Story_ConsecutiveSpend, 5),
            Entry(6, AchievementType::MetaHouse_NumberOfFoldedShirt, 5)};
    };
    // Entry 1 is a second tap quest and is passed over; entries 2 and 6 wait for the TV and the
    // wardrobe. That leaves four entries for five rows, and the fifth row's button stays off. Once
    // the TV is upgraded, entry 2 comes in at its place in the pool, while 6 still waits.
    Load(pool(), {Entry(0, AchievementType::Story_NumOfTap, 100)});
    EXPECT_EQ(Shown(AchievementPeriod::Daily), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(Shown(AchievementPeriod::Weekly), (std::vector<int>{0}));
    EXPECT_EQ(engine::PrefsStore::GetInt("WeekStartYear"), 2026);
    EXPECT_EQ(engine::PrefsStore::GetInt("LastLoggedDay"), 30);
    EXPECT_FALSE(Row(AchievementPeriod::Daily, 4).IsGetButtonInteractable());
    engine::PrefsStore::SetInt("MetaItemIndex_TV", 1);
    Load(pool(), {Entry(0, AchievementType::Story_NumOfTap, 100)});
    EXPECT_EQ(Shown(AchievementPeriod::Daily), (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(Row(AchievementPeriod::Daily, 0).AttachedAchievement()->DescriptionText(),
              "TAP 5 TIMES");
}

// The ten entries are used in halves: 5 to 9 follow when 0 to 4 have had their day, and on 1
// January the first half comes back. The day number then falls from 31 to 1, so a check for a
// larger day number would miss the change.
TEST_F(AchievementsControllerTest, DaysRollTheDailySetOverAndAYearEndIsANewDay) {
    UpgradeEveryStation();
    Load(TenTypes());
    EXPECT_EQ(Shown(AchievementPeriod::Daily), (std::vector<int>{0, 1, 2, 3, 4}));
    Load(TenTypes());  // the same day: the same set
    EXPECT_EQ(Shown(AchievementPeriod::Daily), (std::vector<int>{0, 1, 2, 3, 4}));
    SetDay(2026y / December / 31d);
    Load(TenTypes());
    EXPECT_EQ(Shown(AchievementPeriod::Daily), (std::vector<int>{5, 6, 7, 8, 9}));
    SetDay(2027y / January / 1d);  // five unavailable: the reset is complete
    Load(TenTypes());
    EXPECT_EQ(Shown(AchievementPeriod::Daily), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(AchievementsControllerTest, TheWeeklySetRollsOverSevenDaysAfterItsStart) {
    auto weekly = [] {
        return std::vector<Achievement>{Entry(0, AchievementType::Story_NumOfTap, 100)};
    };
    // Three taps are saved in the week that starts on 30 December. They survive until 5 January;
    // on the 6th the count is wiped and the new week starts from that day. With one entry in the
    // pool the same quest comes back, from 0.
    Load({}, weekly());
    Tap(3);
    EXPECT_EQ(engine::PrefsStore::GetInt("Achievement_PerformedActionCount_0"), 3);
    SetDay(2027y / January / 5d);  // six days on
    Load({}, weekly());
    EXPECT_EQ(engine::PrefsStore::GetInt("Achievement_PerformedActionCount_0"), 3);
    SetDay(2027y / January / 6d);
    Load({}, weekly());
    EXPECT_EQ(engine::PrefsStore::GetInt("Achievement_PerformedActionCount_0"), 0);
    EXPECT_EQ(engine::PrefsStore::GetInt("WeekStartDay"), 6);
    EXPECT_EQ(Shown(AchievementPeriod::Weekly), (std::vector<int>{0}));
}

TEST_F(AchievementsControllerTest, GameEventsCountWithTheirFloatingTexts) {
    testing_support::BusRecorder bus{{EventName::AchievementActionPerformed}};
    Load({Entry(0, AchievementType::Story_Merge, 5, MoneyValue::Level2),
          Entry(1, AchievementType::Story_TotalCollectedGold, 1000),
          Entry(2, AchievementType::Story_ConsecutiveSpend, 5, MoneyValue::Level2)});
    game::Events::InvokeEvent(EventName::MoneyMerged, MoneyValue::Level2);
    game::Events::InvokeEvent(EventName::MoneyMerged, MoneyValue::Level2);  // the same frame
    Step();
    const Achievement& merge = *controller->ActiveAchievements().at(0);
    EXPECT_EQ(merge.PerformedActionCount(), 1);  // the second, without a text, at once
    RunFor(1.0f);
    EXPECT_EQ(merge.PerformedActionCount(), 2);  // the first on its text's arrival

    const game::Money letter = Note(MoneyValue::Letter);
    // The letter adds nothing to the gold quest, and the Level3 note brings 40, its value in
    // Load's table (10 << 2). Two frames are enough here, whereas a merge's text needs up to a
    // second to arrive.
    game::Events::InvokeEvent(EventName::MoneyThrowedToBoard,
                              game::MoneyThrowedToBoardParameters{letter, {0, 0, 0}});
    game::Events::InvokeEvent(
        EventName::MoneyThrowedToBoard,
        game::MoneyThrowedToBoardParameters{Note(MoneyValue::Level3), {1, 0, 0}});
    Step(2);
    EXPECT_EQ(controller->ActiveAchievements().at(1)->PerformedActionCount(), 40);

    const Achievement& spend = *controller->ActiveAchievements().at(2);
    // Two Level2 notes would leave the quest at 2 of 5. The Level4 note breaks the streak, and the
    // row's bar must fall back together with the count.
    for (MoneyValue tier : {MoneyValue::Level2, MoneyValue::Level2, MoneyValue::Level4}) {
        game::Events::InvokeEvent(EventName::MoneySpentOnCard_Achievements, Note(tier));
        RunFor(1.2f);
    }
    EXPECT_EQ(spend.PerformedActionCount(), 0);
    EXPECT_FLOAT_EQ(Row(AchievementPeriod::Daily, 2).fillBar->fillAmount(), 0.0f);
    // Six adds up as two merges, one thrown note and three spends, the one that broke the streak
    // included; the letter raises no action.
    EXPECT_EQ(bus.Count(EventName::AchievementActionPerformed), 6);
}

TEST_F(AchievementsControllerTest, APrizeIsPaidOnceAndItsRowTakesTheRefilledEntry) {
    engine::PrefsStore::SetInt("CurrentLevel", 3);
    // Both quests have index 0 and the same target, so two taps complete both, and only the prefix
    // keeps their saved flags apart.
    Load({Entry(0, AchievementType::Story_NumOfTap, 2)},
         {Entry(0, AchievementType::Story_NumOfTap, 2)});
    testing_support::BusRecorder bus{
        {EventName::ScreenMessage, EventName::AchievementPrizeCollected}};
    RunFor(2.5f);  // the panel hands the tutorial its trophy
    Tap(2);
    EXPECT_EQ(bus.Count(EventName::ScreenMessage), 2);
    game::AchievementUI& daily = Row(AchievementPeriod::Daily, 0);
    game::AchievementUI& weekly = Row(AchievementPeriod::Weekly, 0);
    EXPECT_TRUE(daily.IsGetButtonInteractable());
    EXPECT_EQ(Ui().NumInteractableGetButton(), 2);
    auto* badge = hud->transform().Find("QuestPaddle")->Find("QuestButton")->Find("Badge");
    EXPECT_TRUE(badge->gameObject().activeSelf());
    EXPECT_EQ(badge->Find("Count")->gameObject().GetComponent<engine::Text>()->text, "2");
    EXPECT_TRUE(hud->transform().Find("QuestPaddle") != nullptr);
    EXPECT_TRUE(engine::GameObject::Find("TutorialHand")->activeSelf());

    const int before = game::Currencies::Diamond();
    // The first click pays the default 10 and the second adds nothing. The claim also ends the
    // tutorial: its flag is saved and the hand is hidden.
    Claim(weekly);
    Claim(weekly);  // paid once
    EXPECT_EQ(game::Currencies::Diamond(), before + 10);
    EXPECT_EQ(bus.Count(EventName::AchievementPrizeCollected), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt("IsAchvPrizeCollected_0"), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt("DIsAchvPrizeCollected_0"), 0);
    EXPECT_EQ(engine::PrefsStore::GetInt("IsAchievementsTutorialFinished"), 1);
    EXPECT_FALSE(engine::GameObject::Find("TutorialHand")->activeSelf());
    RunFor(0.2f);
    // The weekly entry left the sets; the daily one with the same index stays, still waiting.
    EXPECT_EQ(Shown(AchievementPeriod::Weekly), std::vector<int>{});
    EXPECT_EQ(Shown(AchievementPeriod::Daily), std::vector<int>{0});
    EXPECT_TRUE(daily.IsGetButtonInteractable());
    EXPECT_EQ(badge->Find("Count")->gameObject().GetComponent<engine::Text>()->text, "1");

    // The weekly pool holds one entry, so the refill brings back the quest just collected. It
    // lands in the same row, and at the back of the active list because the weekly entries come
    // after the daily ones.
    controller->ReloadAchievements(true);  // a diamond spend in the house
    Step(2);
    EXPECT_EQ(Shown(AchievementPeriod::Weekly), std::vector<int>{0});
    EXPECT_EQ(weekly.AttachedAchievement(), controller->ActiveAchievements().back());
    EXPECT_FALSE(weekly.IsGetButtonInteractable());  // shown collected
    EXPECT_EQ(weekly._descriptionText->fontStyle, engine::FontStyles::Strikethrough);
    Claim(daily);
    EXPECT_EQ(game::Currencies::Diamond(), before + 20);
}

// A prize flies as one icon a diamond, fifteen at the most. A row freed by a collection takes
// the entry a later refill brings (here one whose station was upgraded meanwhile), and that entry
// is claimed in it.
TEST_F(AchievementsControllerTest, APrizeFliesAsItsIconsAndAFreedRowServesTheNextEntry) {
    using T = AchievementType;
    engine::PrefsStore::SetInt("MetaItemIndex_Bed", 1);
    Achievement tap = Entry(1, T::Story_NumOfTap, 2);
    // Twenty is above the limit of fifteen icons, so the two numbers part: 20 diamonds are paid
    // while 15 icons fly.
    tap._prizeOverride = 20;
    // Entry 0 needs the TV and is barred at first, so the other five fill the daily rows and none
    // is free until a prize is collected.
    Load({Entry(0, T::MetaHouse_DurationUseTVUnit, 2), tap, Entry(2, T::Story_Merge, 5),
          Entry(3, T::Story_ConsecutiveSpend, 5), Entry(4, T::Story_TotalCollectedGold, 5),
          Entry(5, T::MetaHouse_DurationUseBed, 5)});
    EXPECT_EQ(Shown(AchievementPeriod::Daily), (std::vector<int>{1, 2, 3, 4, 5}));  // every row
    Tap(2);
    game::AchievementUI* row = Ui().GetSpecifiedAchievementUI(1, AchievementPeriod::Daily);
    ASSERT_NE(row, nullptr);
    const int before = game::Currencies::Diamond();
    Claim(*row);
    EXPECT_EQ(game::Currencies::Diamond(), before + 20);
    EXPECT_EQ(game::DollarUIAnim::InstantiateCount(), 15);
    RunFor(1.0f);  // the collection leaves the set

    // Entry 0 may be shown now, and the row freed by entry 1 is the only place for it. The row
    // pointer stays good because no Load comes in between.
    engine::PrefsStore::SetInt("MetaItemIndex_TV", 1);
    controller->ReloadAchievements(true);  // a diamond spend in the house
    Step(2);
    ASSERT_NE(row->AttachedAchievement(), nullptr);
    EXPECT_EQ(row->AttachedAchievement()->Index(), 0);
    EXPECT_EQ(row->AttachedAchievement()->DescriptionText(), "WATCH TV FOR 2 SECONDS");
    // One event carries the full 2 seconds and so reaches the target of 2 in a single step.
    game::Events::InvokeEvent(EventName::AchievementActionPerformed,
                              game::AchievementActionParameters{T::MetaHouse_DurationUseTVUnit,
                                                                MoneyValue::Level1, 2.0f});
    RunFor(1.2f);
    EXPECT_TRUE(row->IsGetButtonInteractable());
    Claim(*row);
    EXPECT_EQ(game::Currencies::Diamond(), before + 30);
    // The number covers the latest prize only: 10 icons for the default 10, not 25 with the
    // earlier ones added.
    EXPECT_EQ(game::DollarUIAnim::InstantiateCount(), 10);
}

// The rows' texts, bars and claim buttons are built after the rows: in a frame after the scene's
// start (here behind other waiting parts) or when the panel first opens, whichever comes first.
// Built before or after the quests came and progressed, every row shows its quest.
struct RowsBuilt {
    const char* what;
    // Parts queued ahead of the rows' own. With 0 the rows are built at the start; with 150 they
    // are still waiting when the quests have progressed.
    int waitingParts;
    // Opens the panel while the parts still wait, which builds the rows out of turn.
    bool openFirst;
};

class QuestRowsPartTest : public AchievementsControllerTest,
                          public testing::WithParamInterface<RowsBuilt> {};

TEST_P(QuestRowsPartTest, EveryRowShowsItsQuestWhenEverItsContentsAreBuilt) {
    engine::PrefsStore::SetInt("CurrentLevel", 3);
    // Queued before Load, so these empty parts stand ahead of the rows' parts and do nothing but
    // take up turns.
    Build([&] {
        for (int i = 0; i < GetParam().waitingParts; ++i) {
            engine::GameObject& waiting = CreateObject("Waiting");
            waiting.SetActive(false);
            engine::DeferredPart::Add(waiting, [] {});
        }
    });
    Load({Entry(0, AchievementType::Story_NumOfTap, 2), Entry(1, AchievementType::Story_Merge, 5)},
         {Entry(0, AchievementType::Story_NumOfTap, 4)});
    // Two taps bring the daily quest to 2 of 2 and the weekly one to 2 of 4: one prize to claim
    // and one bar half full.
    for (int i = 0; i < 2; ++i) game::Events::InvokeEvent(EventName::BegTap);
    RunFor(1.2f);  // the floating texts land
    const bool late = GetParam().waitingParts > 0;
    EXPECT_EQ(Row(AchievementPeriod::Daily, 0).GetButton() == nullptr, late);
    // This holds in the late cases too, when the row has no button yet, so the number has to
    // follow the quests and not the buttons.
    EXPECT_EQ(Ui().NumInteractableGetButton(), 1);  // the achieved tap quest

    if (GetParam().openFirst) Ui().OnClickedQuestButton();
    RunFor(3.5f);  // the waiting parts, then the bars' tweens
    for (const auto* rows : {&Ui().DailyRows(), &Ui().WeeklyRows()})
        for (const game::AchievementUI* row : *rows) {
            SCOPED_TRACE(row->gameObject().name());
            ASSERT_NE(row->GetButton(), nullptr);
            const Achievement* quest = row->AttachedAchievement();
            // A row without a quest needs its button as well, switched off; the checks that follow
            // read the quest and are left out for such a row.
            EXPECT_EQ(row->GetButton()->interactable,
                      quest && quest->IsAchieved() && !quest->IsCollected());
            if (!quest) continue;
            EXPECT_EQ(row->_descriptionText->text, quest->DescriptionText());
            EXPECT_EQ(row->_valueText->text, quest->GetValueText());
            EXPECT_EQ(row->_prizeAmountText->text, std::to_string(quest->Prize()));
            EXPECT_FLOAT_EQ(row->fillBar->fillAmount(), quest->GetPercent());
        }
    EXPECT_FLOAT_EQ(Row(AchievementPeriod::Weekly, 0).fillBar->fillAmount(), 0.5f);
    const int before = game::Currencies::Diamond();
    // A button built late must still have its click handler: the claim pays, and the row's text is
    // struck through within the same call.
    Claim(Row(AchievementPeriod::Daily, 0));
    EXPECT_GT(game::Currencies::Diamond(), before);
    EXPECT_EQ(Row(AchievementPeriod::Daily, 0)._descriptionText->fontStyle,
              engine::FontStyles::Strikethrough);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuestRowsPartTest,
    testing::Values(RowsBuilt{"in the scene's first frame, before the quests", 0, false},
                    RowsBuilt{"in a later frame, after the quests progressed", 150, false},
                    RowsBuilt{"by the panel's first opening", 150, true}),
    [](const testing::TestParamInfo<RowsBuilt>& built) {
        // GoogleTest wants names of letters and digits that differ within the suite, so short
        // words stand here in place of the sentences above. A second set without waiting parts
        // would clash with FirstFrame.
        return std::string(built.param.waitingParts == 0 ? "FirstFrame"
                           : built.param.openFirst       ? "Opened"
                                                         : "LaterFrame");
    });

}  // namespace
