/*
 * Plays the whole restaurant chapter: the intro at the table, the routine of each card, resuming
 * from a save and the walk out at the end. Two ways in are used: a start with no card done, which
 * wipes the steak and the meals, and a resumed start with one card done, which keeps them. Most
 * card tests raise the completion event directly and wait for the story flag to drop, while the
 * final one pays for the last card on screen. Results are read from the saved preferences, the
 * scene's objects and the event recorder, whose times are taken relative to a chosen event.
 */
#include "content/chapters/restaurant/RestaurantScene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Image.h"
#include "game/chapters/restaurant/Story_InRestaurant.h"
#include "game/economy/BegController.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/RestaurantCard.h"
#include "tests/chapters/kit/ChapterFixture.h"

#include <string>
#include <vector>

namespace {

using chapter_tests::Says;
using game::EventName;
using game::RestaurantCard;
using game::Story_InRestaurant;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 2;
// The steak has two entries: this one puts it on the table, while the eaten one further down feeds
// the hunger amount. Tests that want a full resume set both.
const std::string kMeatKey = "Restaurant_IsMeatActive";
const std::string kHungerKey = "RestaurantHungerAmount";
const std::string kMeatEaten = "Restaurant_IsEatenMeat";
const std::string kSmallEaten = "Restaurant_IsEatenSmallPortion";

class RestaurantTest : public chapter_tests::ChapterFixture {
protected:
    Story_InRestaurant& Chapter() { return TheChapter<Story_InRestaurant>(); }
    // Resumed: one card done already, so no intro and the saved keys stay.
    void Resume() { StartChapter(kLevel, {"Restaurant_OrderSmallPortion"}); }
    // Skips the payment and raises the event that sets off a card's routine.
    void PlayCard(RestaurantCard card) {
        game::Events::InvokeEvent(EventName::StoryInRestaurantCardCompleted, card);
    }
    // The half second gives the routine time to raise the story flag. Without it the wait could
    // end at once on a flag that hadn't gone up yet.
    bool BackToBeg(float timeout = 60.0f) {
        RunFor(0.5f);
        return RunUntil([] { return !game::BegController::IsStoryOngoing(); }, timeout);
    }
    float DistanceToBeg() {
        return glm::distance(Chapter()._player->position(), Chapter()._begPoint->position());
    }
    // How full the bar looks, from 0 to 1; the saved amount is a hundred times as large.
    float Fill() { return Chapter()._hungerBar._filledBar->fillAmount(); }

    Timeline timeline{{EventName::CharacterAnimationStart, EventName::FaceEmoteChange,
                       EventName::ShowTalkingBalloon, EventName::SetCardUnlockCamera,
                       EventName::LevelEnd, EventName::UIFade}};
};

TEST_F(RestaurantTest, TheIntroSitsThePlayerDownForTheMenuAndSendsThemBackToBeg) {
    // Leftovers from an earlier run, put in so that the fresh start has something to wipe.
    saved.Put(kMeatKey, 1);
    saved.Put(kMeatEaten, 1);
    StartChapter(kLevel);
    // A fresh chapter forgets the steak and the meals.
    EXPECT_FALSE(engine::PrefsStore::HasKey(kMeatKey));
    // The steak's entry is removed, but the meal's stays with a zero in it. The fallback of 9
    // would show up if that one were missing too.
    EXPECT_EQ(engine::PrefsStore::GetInt(kMeatEaten, 9), 0);
    EXPECT_EQ(Chapter()._introCamera->activeSelf(), true);
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 60.0f));

    // The intro is measured from three separate events, so the time spent walking between them
    // doesn't have to be known.
    const float start =
        *timeline.AtFirst(EventName::FaceEmoteChange, Carries(game::FaceActivity::SadHard));
    EXPECT_TRUE(
        timeline.Matches(start, {{1.0f, EventName::SetCardUnlockCamera, {}, "on the player"}}));
    const float sat = *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(StandToSit));
    EXPECT_TRUE(
        timeline.Matches(sat, {{1.0f, EventName::ShowTalkingBalloon, Says("I AM STARVING")}}));
    // Positions count from zero, so this is the second camera change; the first was the one on the
    // player.
    const float menu = *timeline.At(EventName::SetCardUnlockCamera, 1);  // on the chef
    EXPECT_TRUE(timeline.Matches(
        menu, {{0.7f, EventName::CharacterAnimationStart, Carries(TakeMenu)},
               {0.7f, EventName::FaceEmoteChange, Carries(game::FaceActivity::HappySoft)},
               {2.2f, EventName::ShowTalkingBalloon, Says("FINALLY")},
               {5.2f, EventName::FaceEmoteChange, Carries(game::FaceActivity::SadHard)},
               {5.2f, EventName::ShowTalkingBalloon, Says("THIS RESTAURANT IS SO EXPENSIVE!")},
               {6.7f, EventName::CharacterAnimationStart, Carries(StandUp)}}));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_LT(DistanceToBeg(), 0.3f);
    EXPECT_TRUE(Chapter()._idleCamera->activeSelf());
    EXPECT_FALSE(Chapter()._menu->activeSelf());
    // A fresh chapter has stored a real zero, which the fallback of -1 tells apart from no entry.
    EXPECT_FLOAT_EQ(engine::PrefsStore::GetFloat(kHungerKey, -1.0f), 0.0f);
}

TEST_F(RestaurantTest, ResumedTheChapterBegsAtOnceWithTheSavedSteakAndHunger) {
    saved.Put(kMeatKey, 1);
    saved.Put(kMeatEaten, 1);
    Resume();
    Step(2);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(Chapter()._idleCamera->activeSelf());
    EXPECT_TRUE(Chapter()._meat->activeSelf());
    // With the intro skipped, nobody has spoken yet.
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
    RunFor(1.0f);
    // The amount comes from the saved meal, so it equals what the steak is worth, and the bar
    // shows a hundredth of it.
    EXPECT_FLOAT_EQ(engine::PrefsStore::GetFloat(kHungerKey), content::kMeatHunger);
    EXPECT_NEAR(Fill(), content::kMeatHunger / 100.0f, 1e-4f);
}

// Each card's routine: its lines and the player's moves in order, then back to begging.
struct CardCase {
    RestaurantCard card;
    std::vector<std::string> lines;
    // The animation that sets this card apart from the others; it may come anywhere in the
    // routine.
    game::CharacterAnimationSituation highlight;
    // Tested in both directions: the eating animation must appear when this is true and must be
    // absent when it is false.
    bool eats;
    bool steakAfter;
    float hungerAfter;
};

TEST_F(RestaurantTest, EachCardIsOrderedAtTheTableServedEatenAndEndsBackAtBegging) {
    // Ordering the steak is the one card that leaves something behind, both on the table and in
    // the hunger amount. The others end with an empty table and a hunger of zero.
    const std::vector<CardCase> cases{
        {RestaurantCard::OrderMeat,
         {"I'D LIKE THE STEAK, PLEASE!", "NICE!", "IT NEEDS MORE SALT."},
         ClapWhileSitting,
         true,
         true,
         content::kMeatHunger},
        {RestaurantCard::AskForSalt,
         {"CAN I GET SOME EXTRA SALT?"},
         ClapWhileSitting,
         true,
         false,
         0.0f},
        {RestaurantCard::OrderSmallPortion,
         {"I'D LIKE THE FANCY MEAL", "THIS MEAL IS NOT ENOUGH!"},
         EatAbnormally,
         false,
         false,
         0.0f},
        {RestaurantCard::AskForPresentation,
         {"CAN YOU SHOW ME A COUPLE OF TRICKS?"},
         WatchChef,
         true,
         false,
         0.0f},
        {RestaurantCard::AskForSliceTheMeat,
         {"CAN YOU SLICE THE MEAT!"},
         Scared,
         true,
         false,
         0.0f},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.card)));
        // Each case gets an empty save and a newly started scene, so the steak from the first one
        // can't show up in the next.
        Stop();
        saved.EraseAll();
        Resume();
        // Cleared after the start, so that sitting down is the first animation in the list.
        timeline.Clear();
        PlayCard(c.card);
        ASSERT_TRUE(BackToBeg());
        EXPECT_EQ(chapter_tests::Lines(timeline), c.lines);
        const auto moves = timeline.Payloads<game::CharacterAnimationSituation>(
            EventName::CharacterAnimationStart);
        // Makes the reads at positions 0 and 1 and at the back valid before they are made.
        ASSERT_GE(moves.size(), 4u);
        EXPECT_EQ(moves[0], StandToSit);
        EXPECT_EQ(moves[1], HandUpWhileSitting);
        EXPECT_NE(std::find(moves.begin(), moves.end(), c.highlight), moves.end());
        EXPECT_EQ(std::find(moves.begin(), moves.end(), Eat) != moves.end(), c.eats);
        EXPECT_EQ(moves.back(), StandUp);
        EXPECT_LT(DistanceToBeg(), 0.3f);
        EXPECT_EQ(Chapter()._meat->activeSelf(), c.steakAfter);
        EXPECT_FALSE(Chapter()._smallPortion->activeSelf());
        EXPECT_FALSE(Chapter()._fork->activeSelf());
        // The small portion's mark stays at zero in each of the cases, including the one that
        // orders it, which is why that card leaves the hunger at zero.
        EXPECT_EQ(engine::PrefsStore::GetInt(kSmallEaten), 0);
        EXPECT_FLOAT_EQ(engine::PrefsStore::GetFloat(kHungerKey), c.hungerAfter);
        EXPECT_NEAR(Fill(), c.hungerAfter / 100.0f, 1e-4f);
    }
}

TEST_F(RestaurantTest, TheSteakIsServedEatenAndSaltedOnItsTimes) {
    Resume();
    PlayCard(RestaurantCard::OrderMeat);
    // Marked before the order is spoken; the bar fills only after eating.
    EXPECT_EQ(engine::PrefsStore::GetInt(kMeatKey), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt(kMeatEaten), 1);
    ASSERT_TRUE(BackToBeg());
    const float hand =
        *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(HandUpWhileSitting));
    EXPECT_TRUE(timeline.Matches(
        hand, {{0.5f, EventName::ShowTalkingBalloon, Says("I'D LIKE THE STEAK, PLEASE!")}}));
    const float served =
        *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(ClapWhileSitting));
    // The two extra frames come to about 0.033 seconds, so the first line is due roughly 4.783
    // seconds after the clapping. The later steps keep the same shift.
    EXPECT_TRUE(timeline.Matches(
        served, {{4.75f + 2.0f / 60.0f, EventName::ShowTalkingBalloon, Says("NICE!")},
                 {5.25f + 2.0f / 60.0f, EventName::CharacterAnimationStart, Carries(Eat)},
                 {8.25f + 2.0f / 60.0f, EventName::ShowTalkingBalloon, Says("IT NEEDS MORE SALT.")},
                 {8.25f + 2.0f / 60.0f, EventName::CharacterAnimationStart, Carries(StandUp)}}));
}

TEST_F(RestaurantTest, TheSteakAndTheMealsSurviveARestartButNotAFreshStart) {
    Resume();
    PlayCard(RestaurantCard::OrderMeat);
    ASSERT_TRUE(BackToBeg());
    // This restart keeps the save, so the steak and the meal have to come back from what was
    // stored.
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    Step(2);
    EXPECT_EQ(engine::PrefsStore::GetInt(kMeatKey), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt(kMeatEaten), 1);
    EXPECT_TRUE(Chapter()._meat->activeSelf());
    RunFor(1.0f);
    EXPECT_NEAR(Fill(), content::kMeatHunger / 100.0f, 1e-4f);

    // Before any card the chapter starts over.
    Stop();
    // Removing the one done card makes the next start count as fresh, while the entries for the
    // steak and the meal are still in the save for it to wipe.
    saved.Erase("Restaurant_OrderSmallPortion");
    StartChapter(kLevel);
    EXPECT_FALSE(engine::PrefsStore::HasKey(kMeatKey));
    // The hunger entry may be missing or hold zero; the expectation fails only if it exists with
    // another value.
    EXPECT_FALSE(engine::PrefsStore::HasKey(kHungerKey) &&
                 engine::PrefsStore::GetFloat(kHungerKey) != 0.0f);
    EXPECT_EQ(engine::PrefsStore::GetInt(kMeatEaten, 9), 0);
    EXPECT_EQ(engine::PrefsStore::GetInt(kSmallEaten, 9), 0);
    EXPECT_FALSE(Chapter()._meat->activeSelf());
}

TEST_F(RestaurantTest, TheLastCardEndsFullAtTheTableAndWalksOutIntoTheMetaHouse) {
    // Four of the five cards are done, so paying for the slicing completes the chapter.
    StartChapter(kLevel, {"Restaurant_OrderMeat", "Restaurant_OrderSmallPortion",
                          "Restaurant_AskForSalt", "Restaurant_AskForPresentation"});
    // The payment is tried again on each frame until the card can be paid. The wait ends with the
    // first success, so it is paid once.
    ASSERT_TRUE(RunUntil([] { return PayShownCard("Restaurant_AskForSliceTheMeat"); }, 30.0f));
    ASSERT_TRUE(RunUntil(
        [&] {
            return timeline.AtFirst(EventName::ShowTalkingBalloon, Says("I'M FULL!")).has_value();
        },
        60.0f));
    EXPECT_TRUE(Chapter().isCompleted);
    // Both entries are already gone when the last line is spoken, well before the scene changes.
    EXPECT_FALSE(engine::PrefsStore::HasKey(kMeatKey));
    EXPECT_FALSE(engine::PrefsStore::HasKey(kHungerKey));
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "MetaHouse"; }, 60.0f));
    EXPECT_EQ(timeline.Count(EventName::LevelEnd), 1);
    EXPECT_EQ(timeline.Count(EventName::UIFade), 1);
    // The player stood up at the table and never went back to the begging spot.
    const auto moves =
        timeline.Payloads<game::CharacterAnimationSituation>(EventName::CharacterAnimationStart);
    EXPECT_EQ(std::count(moves.begin(), moves.end(), StandUp), 1);
    EXPECT_EQ(moves.back(), Full);
    // Out through the doors: full, then the fade, then the house.
    const float full = *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(Full));
    EXPECT_TRUE(timeline.Matches(full, {{3.0f, EventName::UIFade, Carries(3.0f)}}));
    // The fade begins three seconds after the full animation, and the house may not appear until
    // at least 1.5 seconds after that. The small allowance covers float rounding.
    EXPECT_GE(engine::Time::time() - full, 4.5f - 1e-3f);
    // The saved level has moved from 2 to 3 although the meta house, not the next level, is on
    // screen.
    EXPECT_EQ(engine::PrefsStore::GetInt("CurrentLevel"), kLevel + 1);
}

TEST_F(RestaurantTest, AnUnknownCardOnlyWarns) {
    Resume();
    // Emptied so that the warning found below must come from the card and not from the start.
    log.Clear();
    // A value that none of the five cards in the table above stands for, made by a cast. The
    // second that follows would give a routine time to start if one had been set off.
    PlayCard(static_cast<RestaurantCard>(9));
    RunFor(1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Implement new type of restaurant card!"));
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_EQ(timeline.Count(EventName::ShowTalkingBalloon), 0);
}

}  // namespace
