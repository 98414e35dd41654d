/*
 * Plays the shipped game from a new installation and checks which onboarding milestones it sends,
 * in what order and with what values. A table drives one run: each row performs some player
 * actions through the helpers, and the milestones raised since the row before are compared with
 * its list. The rows build on each other, so their order matters. A second run then repeats the
 * kinds of action and expects no milestone and no remaining handlers.
 */
#include "bot/SceneView.h"
#include "engine/input/Input.h"
#include "engine/scene/FindObjects.h"
#include "game/economy/BegController.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoneyMergeParameters.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/economy/Stats.h"
#include "game/services/CustomEventParameters.h"
#include "game/shell/GameClock.h"
#include "game/story/CardObject.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using game::EventName;
using game::MoneyValue;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Matcher;
using testing::StartsWith;

// Two hours already played: every minutes milestone is due on the level's first frames.
constexpr float kPlayedBefore = 7200.0f;

// The milestones of a new installation, sent by the game as it ships while a player taps, pays,
// merges and finishes chapter one.
class OnboardingTest : public shell_tests::GameRun {
protected:
    // One recorded milestone, in the same form for both analytics events, with or without a value.
    struct Milestone {
        std::string text;
        float value;  // NaN for the minutes milestones
    };

    // The milestones sent since the last call.
    std::vector<Milestone> Sent() {
        // Reads on from where the last call stopped. Raises that are no milestones are passed over
        // but still count as read, so every raise is looked at once and each row sees only its
        // own.
        std::vector<Milestone> sent;
        const auto& raises = bus.Raises();
        for (; seen_ < raises.size(); ++seen_) {
            const auto& raise = raises[seen_];
            Milestone m;
            if (raise.name == EventName::CustomAnalyticEvent) {
                // A text alone has no value, so NaN marks its absence. NaN does not equal itself,
                // which is why the test asks isnan instead of comparing.
                m = {raise.payload.As<std::string>(), std::numeric_limits<float>::quiet_NaN()};
            } else {
                // The recorder listens to two events only, so this must be the one with a float: a
                // list of the text and then the value.
                const auto& pair = raise.payload.As<game::PayloadList>();
                m = {pair[0].As<std::string>(), pair[1].As<float>()};
            }
            // Both events also carry other analytics texts, so the prefix picks out the
            // milestones.
            if (m.text.starts_with("OnBoarding:")) sent.push_back(m);
        }
        return sent;
    }
    static std::vector<std::string> Texts(const std::vector<Milestone>& sent) {
        std::vector<std::string> texts;
        for (const auto& m : sent) texts.push_back(m.text);
        return texts;
    }

    // The touch is held for two frames and followed by four without one, so that the press, the
    // release and the next tap fall into separate frames.
    void Tap() {
        const glm::vec2 at = bot::SceneView::BegSpot();
        engine::Input::Press(0, at);
        Step(2);
        engine::Input::Release(0);
        Step(4);
    }

    void TapUntilTheBarIsFull() {
        // Goes on until the rate has dropped below -0.95, with 200 taps as a limit so that a bar
        // that never fills cannot hang the test. One more tap follows after the threshold.
        for (int i = 0; i < 200 && game::BegController::CurrentBegRate() >= -0.95f; ++i) Tap();
        Tap();
    }

    // Gives null when no card in the scene has that task. The table row uses the result directly,
    // so it must name a card that is present at that point.
    static game::CardObject* Card(std::string_view task) {
        for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>())
            if (card->TaskName() == task) return card;
        return nullptr;
    }

    // Pays the required cards in full until the chapter has them all.
    void PayEveryCard() {
        // Each round looks the cards up again, because paying some can bring new ones. Twenty
        // rounds of three seconds limit the wait to a minute of play.
        for (int guard = 0; guard < 20; ++guard) {
            bool open = false;
            for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>())
                if (card->isReqiuared && card->CardCurrentValue() < card->CardGoal()) {
                    // Adds the whole goal whatever has been paid already, so one payment is
                    // enough. A card that holds 1 of its goal ends up one above it.
                    card->AddMoneyToCardValue(static_cast<int>(card->CardGoal()));
                    open = true;
                }
            RunFor(3.0f);
            // Leaves only after a round that found nothing to pay and once the story milestone is
            // marked as sent. Until then the loop keeps playing, which gives the chapter time to
            // finish.
            if (!open && bus.Count(EventName::CustomAnalyticEventWithFloat) > 0 &&
                game::CustomEventParameters::StoryEventStatus() > 0)
                return;
        }
    }

    // Returns the first of the sixteen cells that is empty and not reserved, skipping the one
    // passed in. Null means the grid is full, and the callers dereference the result, so they need
    // a free cell.
    static game::GridValueHolder* FreeCell(const game::GridValueHolder* other = nullptr) {
        auto* grid = engine::FindObjectOfType<game::GridManager>();
        for (int i = 0; i < 16; ++i) {
            game::GridValueHolder* cell = grid->GetSpecificGrid(i);
            if (cell && cell != other && !cell->CurrentMoneyObject && !cell->IsReserved())
                return cell;
        }
        return nullptr;
    }
    // The note is read from the cell right after the event, so this relies on the spawn being
    // handled before InvokeEvent returns. The cell must be free beforehand.
    static game::MoneyObject& Put(game::GridValueHolder& cell, MoneyValue value) {
        game::Events::InvokeEvent(
            EventName::SpawnMoneyOnGrid,
            game::SpawnMoneyOnGridParameters{game::SpawnMoneySituation::onSpecificGrid, value,
                                             glm::vec3(0.0f), cell.GetGridIndexValue(),
                                             game::SpawnedMoneyType::Unidentified});
        return *cell.CurrentMoneyObject;
    }
    // Merges one tier after another, from the lowest up to (not including) `top`: each merged note
    // takes a new note of its tier.
    void MergeUpTo(MoneyValue top) {
        // The result of each merge stays in this cell and is the partner for the next one. Level12
        // as top gives eleven merges and Level10 gives nine, which together make the twenty that
        // the 20thMergeMade milestone needs.
        game::GridValueHolder* target = FreeCell();
        Put(*target, MoneyValue::Level1);
        for (int tier = 0; tier < static_cast<int>(top); ++tier) {
            const auto value = static_cast<MoneyValue>(tier);
            game::GridValueHolder* from = FreeCell(target);
            game::MoneyObject& moving = Put(*from, value);
            game::Events::InvokeEvent(
                EventName::MoneyMergeMechanic,
                game::MoneyMergeParameters{&target->CurrentMoneyObject->gameObject(),
                                           &moving.gameObject(), target, value});
            // Lets the merge finish before the next round reads the target's current note, which
            // has changed by then.
            RunFor(1.5f);
        }
    }

    // Registrations of the component for that event.
    static int Registered(EventName name) {
        // Zero means that the component no longer listens to the event, which is how the second
        // run proves that a handler was taken away.
        int count = 0;
        for (const auto& entry :
             engine::FindObjectOfType<game::CustomEventParameters>()->eventList())
            count += entry.name == name;
        return count;
    }

    // Lives as long as the fixture, so raises from the start of the game are already recorded.
    testing_support::BusRecorder bus{
        {EventName::CustomAnalyticEvent, EventName::CustomAnalyticEventWithFloat}};
    shell_tests::LevelBeginWatch watch;

private:
    // Index of the first raise that Sent has not looked at yet.
    std::size_t seen_ = 0;
};

TEST_F(OnboardingTest, EachMilestoneIsSentOncePerInstallationFromWhatThePlayerDoes) {
    // Put into the save before Start, so the game launches with two hours on its clock and a merge
    // limit high enough for the table.
    saved.Put("SavedGameTime", kPlayedBefore);
    saved.Put("MaxMerge", 24);  // merges reach the top tier
    // The label appears in failure messages, and the list holds matchers so that a row can check
    // just the beginning of a text. The card that is finished first, second or third is not fixed.
    struct Row {
        const char* what;
        std::function<void()> trigger;
        std::vector<Matcher<std::string>> sent;
    };
    const std::vector<Row> rows{
        {"the level's first frames",
         [&] {
             ASSERT_TRUE(PlayToLevelBegin(watch));
             RunFor(11.0f);  // the intro
         },
         {"OnBoarding:5MinutesPlayed", "OnBoarding:15MinutesPlayed", "OnBoarding:30MinutesPlayed",
          "OnBoarding:60MinutesPlayed", "OnBoarding:90MinutesPlayed",
          "OnBoarding:120MinutesPlayed"}},
        {"a tap", [&] { Tap(); }, {"OnBoarding:1stTapMade"}},
        {"a first note on a card",
         [&] {
             // The smallest payment, which already counts as the first spending. The milestone
             // names the card and the amount.
             Card("Chapter1_WashFace")->AddMoneyToCardValue(1);
             Step();
         },
         {"OnBoarding:1stMoneySpent:Chapter1_WashFace:1"}},
        {"eleven merges, each a tier higher",
         [&] { MergeUpTo(MoneyValue::Level12); },
         {"OnBoarding:1stMergeMade", "OnBoarding:1st3DolarMerged", "OnBoarding:2ndMergeMade",
          "OnBoarding:1st8DolarMerged", "OnBoarding:3rdMergeMade", "OnBoarding:1st20DolarMerged",
          "OnBoarding:4thMergeMade", "OnBoarding:1st50DolarMerged", "OnBoarding:5thMergeMade",
          "OnBoarding:1st120DolarMerged", "OnBoarding:1st250DolarMerged",
          "OnBoarding:1st600DolarMerged", "OnBoarding:1st1500DolarMerged",
          "OnBoarding:1st3200DolarMerged", "OnBoarding:10thMergeMade",
          "OnBoarding:1st7000DolarMerged", "OnBoarding:1st15000DolarMerged"}},
        {"nine merges more", [&] { MergeUpTo(MoneyValue::Level10); }, {"OnBoarding:20thMergeMade"}},
        {"taps until the begging bar is full",
         [&] { TapUntilTheBarIsFull(); },
         {"OnBoarding:BeggingBarMaxed"}},
        {"every card paid",
         [&] { PayEveryCard(); },
         {StartsWith("OnBoarding:1stTaskCompleted:Chapter1_"),
          StartsWith("OnBoarding:2ndTaskCompleted:Chapter1_"),
          StartsWith("OnBoarding:3rdTaskCompleted:Chapter1_"), "OnBoarding:1stStoryCompleted"}},
    };
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.trigger();
        const auto sent = Sent();
        // Compares order and number too, so a milestone that comes in the wrong row, twice or not
        // at all fails here.
        EXPECT_THAT(Texts(sent), ElementsAreArray(row.sent));
        for (const auto& m : sent)
            if (!std::isnan(m.value)) {
                // The value is the total play time at sending. It cannot be below the two hours
                // the save began with, nor above the total right now.
                EXPECT_GE(m.value, kPlayedBefore);
                EXPECT_LE(m.value, game::GameClock::TotalGameTime());
            }
    }

    // The next level, in the next run: nothing is sent again, and each family's first event
    // takes its handler away.
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    RunFor(11.0f);
    // The restaurant's intro takes the touches until it is over.
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 60.0f));
    struct Again {
        EventName name;
        game::Payload payload;
    };
    // A real tap, so that the touch event goes through the input as in play. The events in the
    // loop below are raised directly.
    Tap();
    EXPECT_EQ(Registered(EventName::TouchEnd), 0);
    // One event for each remaining family. The first occurrence in this run must be enough to
    // remove the handler, since its milestones were all sent in the first run.
    for (const Again& again :
         {Again{EventName::MoneySpentOnCard, game::PayloadList{5, std::string("Chapter1_Suit")}},
          Again{EventName::MoneyMerged, MoneyValue::Level2},
          Again{EventName::CardTaskActivated, std::string("Chapter1_Suit")},
          Again{EventName::CardTasksCompleted, 0.0f}, Again{EventName::BegTap, {}},
          Again{EventName::LATE_UPDATE, {}}}) {
        SCOPED_TRACE(engine::EnumToString(again.name));
        game::Events::InvokeEvent(again.name, again.payload);
        EXPECT_EQ(Registered(again.name), 0);
    }
    Step();
    // Covers everything since the last table row, including the level's opening and intro in the
    // second run, where the minutes milestones would otherwise come again.
    EXPECT_THAT(Sent(), IsEmpty());
}

}  // namespace
