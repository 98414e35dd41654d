/*
 * Raises level-ups, story starts and ad rewards in a running game and checks how the beg level
 * offer and the timed auto-beg offer answer, along with the labels that advertise them. Tests on
 * BegOffersTest mostly raise events or call components directly, while those on
 * OffersInChapterTest play to the begging and tap the claim buttons. The story flag in
 * BegController ties the cases together: a shown beg level offer sets it, and while it is set no
 * new beg level offer opens and the auto-beg time stands still. So the flag and the saved beg
 * level must be in place before LevelUp is raised.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/AutoBegPopUp.h"
#include "game/economy/AutoBegTextSetter.h"
#include "game/economy/BegController.h"
#include "game/economy/BegLevelAdvText.h"
#include "game/economy/BeggingPopUp.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/ItemUnlocker.h"
#include "game/economy/Stats.h"
#include "game/framework/Events.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/shell/HudRun.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::AutoBegPopUp;
using game::BegController;
using game::BeggingPopUp;
using game::EventName;
using game::Events;
using shell_tests::Object;

class BegOffersTest : public shell_tests::HudRun {
protected:
    // Looks the pop-up up on each call and dereferences the result, so the scene must be running
    // by then.
    BeggingPopUp& BegLevelOffer() { return *engine::FindObjectOfType<BeggingPopUp>(); }
    AutoBegPopUp& AutoBegOffer() { return *engine::FindObjectOfType<AutoBegPopUp>(); }
    // Matches lines of Info level only; an error with the same text does not count.
    bool Logged(std::string_view text) { return log.Contains(engine::LogLevel::Info, text); }
};

TEST_F(BegOffersTest, ALevelUpOffersTheNextPerformanceUntilTheTankRunsDry) {
    Play();
    Events::InvokeEvent(EventName::LevelUp, 2);
    ASSERT_TRUE(BegLevelOffer().isShown());
    EXPECT_TRUE(BegController::IsStoryOngoing());  // begging stands still
    // The fade must be over within this time: full alpha, and the group takes touches.
    RunFor(0.8f);
    auto* group = Object("NewBeggingPopUp").GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);

    // Emptied first, so that a "LoseIt" found below was logged by the closing and not by the
    // showing.
    log.Clear();
    Events::InvokeEvent(EventName::OutOfEnergy);
    // The offer counts as closed and gives begging back at once, while its object goes inactive
    // only after the fade, within 0.3 s.
    EXPECT_FALSE(BegLevelOffer().isShown());
    EXPECT_FALSE(BegController::IsStoryOngoing());
    EXPECT_TRUE(Logged("LoseIt"));
    RunFor(0.3f);
    EXPECT_FALSE(
        Object("OffersCanvas").transform().Find("NewBeggingPopUp")->gameObject().activeSelf());
}

TEST_F(BegOffersTest, NoBegLevelOfferWhenEveryPerformanceIsOwnedOrAStoryRuns) {
    Play();
    // Levels count from zero, so the last performance has the index UsableBegCount - 1 and there
    // is no next one to offer.
    BegController::SaveBegLevel(BegController::UsableBegCount - 1);
    Events::InvokeEvent(EventName::LevelUp, 8);
    EXPECT_FALSE(BegLevelOffer().isShown());

    // Back to a level that has a next one, which leaves the running story as the reason for no
    // offer.
    BegController::SaveBegLevel(0);
    BegController::SetIsStoryOngoing(true);
    Events::InvokeEvent(EventName::LevelUp, 2);
    EXPECT_FALSE(BegLevelOffer().isShown());
    // An offer that was held back must leave the flag alone: it belongs to the story.
    EXPECT_TRUE(BegController::IsStoryOngoing());
}

TEST_F(BegOffersTest, AutoBegRunsDownInRealTimeOnlyWhileTheCharacterBegsOutsideStories) {
    Play();
    testing_support::BusRecorder bus{{EventName::AutoBegActivate}};
    // Stands in for the watched advertisement; the time is granted without a tap on the offer.
    AutoBegOffer().OnAdSuccess();
    Step();
    EXPECT_EQ(AutoBegPopUp::TimeLeft(), 10.0f);
    EXPECT_EQ(bus.Count(EventName::AutoBegActivate), 1);

    RunFor(2.0f);  // not begging yet
    EXPECT_EQ(AutoBegPopUp::TimeLeft(), 10.0f);
    Events::InvokeEvent(EventName::Begging);
    // Half speed tells the two clocks apart: a second of real time leaves 9.0 s, a countdown in
    // game time would leave 9.5 s and miss the tolerance.
    engine::Time::SetTimeScale(0.5f);
    RunFor(1.0f);  // one real second, half a game second
    EXPECT_NEAR(AutoBegPopUp::TimeLeft(), 9.0f, 0.02f);
    engine::Time::SetTimeScale(1.0f);
    // Three seconds of story must cost nothing, although the character was begging when it began.
    BegController::SetIsStoryOngoing(true);
    RunFor(3.0f);
    EXPECT_NEAR(AutoBegPopUp::TimeLeft(), 9.0f, 0.02f);
    BegController::SetIsStoryOngoing(false);
    // About 9 s are left, so 9.1 s covers them with the tolerance. The last frame may overshoot,
    // hence a check for zero or less.
    RunFor(9.1f);
    EXPECT_LE(AutoBegPopUp::TimeLeft(), 0.0f);
    EXPECT_FALSE(Object("AutoBegTimer").activeSelf());
}

TEST_F(BegOffersTest, AStoryStartWithoutAutoBegCountsAsADeclinedOffer) {
    Play();
    // Drops what the start-up logged, so the "FastBeg" line must come from the story's start.
    log.Clear();
    BegController::SetIsStoryOngoing(true);
    EXPECT_TRUE(Logged("FastBeg"));
    EXPECT_FALSE(AutoBegOffer().isShown());
}

// Chapter one as it ships, on a device whose advertisements load and are watched.
class OffersInChapterTest : public shell_tests::GameRun {
protected:
    // Plays on to the level's begin, then waits up to 15 s for the story flag to drop, since a beg
    // level offer is held back as long as a story runs.
    void PlayToBegging() {
        Start();
        engine::UseDeviceServices({});
        ASSERT_TRUE(PlayToLevelBegin(watch));
        ASSERT_TRUE(RunUntil([] { return !BegController::IsStoryOngoing(); }, 15.0f));
    }

    static bool BegLevelOfferShown() { return engine::FindObjectOfType<BeggingPopUp>()->isShown(); }

    shell_tests::LevelBeginWatch watch;
};

TEST_F(OffersInChapterTest, AClaimedBegLevelOfferUnlocksWearsAndSavesTheNextPerformance) {
    PlayToBegging();
    // Set before the event, because the payload below is the character's animator and does not
    // carry the new level.
    game::CharacterLevelManager::SetCurrentCharacterLevel(2);
    // As the experience counter announces it.
    Events::InvokeEvent(EventName::LevelUp,
                        game::CharacterBlendAnimationManager::CharacterAnimator());
    ASSERT_TRUE(BegLevelOfferShown());
    RunFor(3.8f);  // shown, and its decline button faded in
    // Created just before the tap, so the wait below cannot be satisfied by an earlier raise.
    testing_support::BusRecorder bus{{EventName::BegLevelUp}};
    TapOn(Object("NewBeggingPopUp").transform().Find("Window")->Find("ClaimButton")->gameObject());
    // The advertisement runs between the tap and the reward, so the claim is waited for and not
    // expected in the next frame.
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::BegLevelUp) > 0; }, 5.0f));
    EXPECT_EQ(BegController::BegLevel(), 1);
    // Checked in the store as well as in memory: the level has to survive a restart.
    EXPECT_EQ(engine::PrefsStore::GetInt("BegLevel", 0), 1);
    // The list is indexed by beg level: entry 1 is the performance just claimed, entry 0 the one
    // worn before, which must come off.
    auto& performances = *engine::FindObjectOfType<game::ItemUnlocker>();
    const auto& next = *performances.unlockableItems.at(1).linkedItem;
    EXPECT_TRUE(next.isUnlocked());
    EXPECT_TRUE(next.isEquipt());
    EXPECT_FALSE(performances.unlockableItems.at(0).linkedItem->isEquipt());
    EXPECT_FALSE(BegController::IsStoryOngoing());  // begging goes on with the new performance
}

// The offer's value is the beg level after the current one, also when the character level's own
// performance is lower than one bought in the market; the claim keeps the higher level.
TEST_F(OffersInChapterTest, TheBegLevelOfferIsWorthTheNextBegLevelAndAClaimNeverLowersIt) {
    PlayToBegging();
    // Two levels are owned already, so the offer is worth 2 + 1 = 3, while the character level of
    // 2 stands for a lower performance.
    BegController::SaveBegLevel(2);
    game::CharacterLevelManager::SetCurrentCharacterLevel(2);
    testing_support::BusRecorder bus{{EventName::CustomAnalyticEvent, EventName::BegLevelUp}};
    Events::InvokeEvent(EventName::LevelUp,
                        game::CharacterBlendAnimationManager::CharacterAnimator());
    ASSERT_TRUE(BegLevelOfferShown());
    RunFor(3.8f);
    TapOn(Object("NewBeggingPopUp").transform().Find("Window")->Find("ClaimButton")->gameObject());
    // BegLevelUp is raised for this claim even though the level stays where it is, so it can serve
    // as the end of the wait.
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::BegLevelUp) > 0; }, 5.0f));
    std::vector<std::string> offers;
    // Other analytic texts travel on the same event; the beg level's own are kept in the order
    // they were raised.
    for (const auto& raise : bus.Raises())
        if (raise.name == EventName::CustomAnalyticEvent) {
            const auto text = raise.payload.As<std::string>();
            if (text.find(":BegLevel") != std::string::npos) offers.push_back(text);
        }
    // The number in the middle of the text is the game's level, not the character level set above.
    const std::string level = std::to_string(game::GameLoop::Level());
    EXPECT_EQ(offers, (std::vector<std::string>{"SpecialOffers:Shown:" + level + ":BegLevel:3",
                                                "SpecialOffers:Clicked:" + level + ":BegLevel:3",
                                                "SpecialOffers:Claimed:" + level + ":BegLevel:3"}));
    EXPECT_EQ(BegController::BegLevel(), 2);
}

TEST_F(OffersInChapterTest, AClaimedOfferBegsByItselfWithoutSpendingEnergy) {
    PlayToBegging();
    AutoBegPopUp& offer = *engine::FindObjectOfType<AutoBegPopUp>();
    ASSERT_TRUE(RunUntil([&] { return offer.isShown(); }, 12.0f));  // 10 s of play
    RunFor(0.3f);                                                   // faded in
    engine::Transform& popUp =
        Object("OffersCanvas").transform().Find("AutoBegPopUp")->gameObject().transform();
    testing_support::BusRecorder bus{{EventName::AutoBegActivate, EventName::BegTap}};
    // Cleared so that an error found after the tap comes from the tap itself.
    log.Clear();
    TapOn(popUp.Find("Window")->Find("ClaimButton")->gameObject());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "InitializeRewardedItem"));
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::AutoBegActivate) > 0; }, 5.0f));
    EXPECT_FALSE(offer.isShown());

    // Read once auto-beg is running, so that nothing spent or earned before it blurs the
    // comparison.
    const float energy = game::GameLoop::Energy();
    const int experience = game::CharacterLevelManager::CurrentCharacterExperience();
    bus.Clear();
    RunFor(2.0f);                                 // no finger on the screen
    // Two seconds at 0.15 s a tap give about 13; ten leaves room for uneven frames.
    EXPECT_GE(bus.Count(EventName::BegTap), 10);  // a tap every 0.15 s or so
    EXPECT_GT(game::CharacterLevelManager::CurrentCharacterExperience(), experience);
    // Compared exactly: these taps earn experience but must not take even a fraction of energy.
    EXPECT_EQ(game::GameLoop::Energy(), energy);
    EXPECT_GT(AutoBegPopUp::TimeLeft(), 0.0f);
}

TEST_F(BegOffersTest, TheOfferSaysWhatTheNextBegLevelIsWorth) {
    Play();
    Events::InvokeEvent(EventName::LevelUp, 2);
    ASSERT_TRUE(BegLevelOffer().isShown());
    RunFor(0.8f);
    auto& worth = *Object("BegLevelAdvText").GetComponent<engine::Text>();
    // Ten percent for each level, counted for the next one: (0 + 1) * 10 here, and (2 + 1) * 10
    // after level 2 is saved.
    EXPECT_EQ(worth.text, "BEGGING +10%");
    BegController::SaveBegLevel(2);
    // The label is open already, so it needs an event to read the saved level again.
    Events::InvokeEvent(EventName::StatPointSpent);
    EXPECT_EQ(worth.text, "BEGGING +30%");
}

TEST_F(BegOffersTest, BegLevelLabelsInShortestFormWithAnOptionalStatLine) {
    Play();
    BegController::SaveBegLevel(1);
    game::Stats::SetStatByIndex(0, 4);
    struct Case {
        float multiplier;
        int offset;
        int stat;
        std::string expected;
    };
    // The number is multiplier * (beg level + offset) with the beg level at 1: 2.5 * 1 gives 2.5,
    // 10 * 2 gives 20 and 0.5 * 3 gives 1.5. A stat index of -1 leaves the stat line out; index 0
    // shows the level 4 set above.
    for (const Case& c :
         {Case{1.0f, 0, -1, "x1%"}, Case{2.5f, 0, -1, "x2.5%"}, Case{10.0f, 1, -1, "x20%"},
          Case{0.5f, 2, 0, "x\nLV4 <color=#6EFF00>+1.5%"}}) {
        auto& object = engine::GameObject::Create("Label");
        auto& text = object.AddComponent<engine::Text>();
        auto& label = object.AddComponent<game::BegLevelAdvText>();
        label.prefix = "x";
        label.suffix = "%";
        label.percentMultiplier = c.multiplier;
        label.begLevelOffset = c.offset;
        label.statIndex = c.stat;
        label.SetUI();
        EXPECT_EQ(text.text, c.expected) << c.multiplier << " " << c.offset;
        // With neither flag set there is no key. The suffix serves when it alone is flagged, and
        // the prefix wins when both are.
        EXPECT_EQ(label.Key(), "");
        label.suffixIsKey = true;
        EXPECT_EQ(label.Key(), "%");
        label.prefixIsKey = true;
        EXPECT_EQ(label.Key(), "x");
    }
}

TEST_F(BegOffersTest, TheAutoBegCaptionFollowsRemoteAutoTap) {
    Play();
    auto& object = engine::GameObject::Create("AutoBegButton");
    auto& caption = object.AddComponent<engine::Text>();
    auto& setter = object.AddComponent<game::AutoBegTextSetter>();
    setter.text = &caption;
    game::QVRemoteConfig::Set_EnableAutoTap(false);
    // Called by hand for the first caption; the second one has to follow from ConfigFetched alone.
    setter.SetText();
    EXPECT_EQ(caption.text, "AUTO\nBEG");
    game::QVRemoteConfig::Set_EnableAutoTap(true);
    Events::InvokeEvent(EventName::ConfigFetched);
    EXPECT_EQ(caption.text, "FAST\nBEG");
}

}  // namespace
