/*
 * Checks the panel that closes an energy game, along with the touch hints and the feedback lookup
 * these games use. The panel tests enter a real game scene but send the completion event by hand,
 * so they can pick the earned amount, and then read the buttons, the reward text, the analytics
 * and the active scene. The hint and feedback tests build bare objects without a game scene and
 * drive them with timed touches or direct lookups.
 */
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/TouchController.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/MiniGameCommonCanvasData.h"
#include "game/minigames/Tuto_HoldToPlay.h"
#include "game/minigames/Tuto_TapToPlay.h"
#include "game/minigames/crossyroad/CrossyGameManager.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "tests/minigames/EnergyGameRun.h"

#include <algorithm>

namespace {

using game::EnergyGameResult;
using game::EventName;
using game::GameLoop;
using game::MiniGameCommonCanvasData;
using shell_tests::Object;

class EndPanelTest : public minigame_tests::EnergyGameRun {
protected:
    // Searched for on each call, because a replay loads the scene again with a new panel.
    MiniGameCommonCanvasData& Panel() {
        return *engine::FindObjectOfType<MiniGameCommonCanvasData>();
    }
    void Complete(int earned, std::string name = "Crossy") {
        game::Events::InvokeEvent(EventName::EnergyGameCompleted,
                                  EnergyGameResult{earned, std::move(name)});
    }
    bool Shown(std::string_view name) { return Object(name).activeSelf(); }
    std::string Reward() { return Object("RewardText").GetComponent<engine::Text>()->text; }
    static float Full() { return static_cast<float>(game::QVRemoteConfig::UsableUserEnergy()); }
};

TEST_F(EndPanelTest, TheButtonsFollowTheEarnedEnergyAndTheTank) {
    struct Case {
        const char* what;
        float energy;
        int earned;
        bool continueShown;
        bool replayShown;
    };
    // Continue shows when something was earned or the tank is full, and Replay only while the tank
    // is low. A level of 2 counts as low, even with 3 earned, and 12 as full, so at least one
    // button shows in each case.
    const Case cases[] = {
        {"a loss with nothing earned, tank low", 2.0f, 0, false, true},
        {"a win that leaves the tank low", 2.0f, 3, true, true},
        {"a win that fills the tank", 12.0f, 7, true, false},
        // Neither button would show: the player could never leave the panel.
        {"nothing earned with a full tank", 12.0f, 0, true, false},
    };
    for (const Case& c : cases) {
        EnterGame("Crossy Road");
        // The level has to be set before the completion is sent, since the buttons are chosen from
        // it.
        GameLoop::SetEnergy(c.energy);
        Complete(c.earned);
        EXPECT_EQ(Reward(), std::to_string(c.earned) + "<sprite=0>") << c.what;
        EXPECT_EQ(Shown("ContinueButton"), c.continueShown) << c.what;
        EXPECT_EQ(Shown("ReplayButton"), c.replayShown) << c.what;
        Stop();
    }
}

TEST_F(EndPanelTest, ThePanelFadesInAfterItsDelayAndTheInGamePanelStopsTakingTouches) {
    EnterGame("Crossy Road");
    Complete(4);
    auto& inGame = *Object("InGamePanel").GetComponent<engine::CanvasGroup>();
    // Nothing shows in the frame of the completion itself. By 0.15 seconds the end panel is active
    // and the game's panel takes no touches, and by 0.45 seconds that panel has faded out.
    EXPECT_FALSE(Shown("EnergyGameEndPanel"));
    RunFor(0.15f);
    EXPECT_TRUE(Shown("EnergyGameEndPanel"));
    EXPECT_FALSE(inGame.blocksRaycasts);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(inGame.alpha(), 0.0f);
}

TEST_F(EndPanelTest, OnlyTheFirstCompletionCountsAndSendsItsAnalyticsText) {
    EnterGame("Crossy Road");
    GameLoop::SetEnergy(1.0f);
    Complete(7);
    // The second completion differs in both amount and name, so any effect of it would show in the
    // reward or the analytics.
    Complete(2, "Cups");
    EXPECT_EQ(Reward(), "7<sprite=0>");
    const auto texts = minigame_tests::AnalyticsTexts(bus);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "InGame:EnergyGames:Completed:Crossy:7"), 1);
    // This count ignores the game's name, so a text sent for the second completion would be caught
    // as well.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find(":Completed:") != t.npos; }),
              1);
}

TEST_F(EndPanelTest, ContinueReturnsToTheLevelSceneAndReplayStartsTheGameAfresh) {
    EnterGame("Crossy Road");
    Complete(0);
    Panel().PlayAgainButton();
    // The scene change needs frames to take effect, and two are given before the active scene is
    // read.
    Step(2);
    EXPECT_EQ(shell_tests::ActiveScene(), "Crossy Road");
    // The fresh panel has no completion behind it, so the next one counts again.
    EXPECT_FALSE(Panel().IsCompleted());
    Complete(3);
    Panel().ContinueButton();
    Step(2);
    EXPECT_EQ(shell_tests::ActiveScene(), "Level01_RestaurantEntrance");
}

TEST_F(EndPanelTest, AWrongPayloadFailsLoudly) {
    EnterGame("Crossy Road");
    // A plain int is not the expected result type, so the cast fails inside the listener and the
    // exception reaches the sender. The panel must not be marked as completed by it.
    EXPECT_THROW(game::Events::InvokeEvent(EventName::EnergyGameCompleted, 5),
                 game::PayloadCastError);
    EXPECT_FALSE(Panel().IsCompleted());
}

class EnergyGameHintsTest : public testing_support::EngineFixture {
protected:
    // The release is noticed in the step after it, so the finger counts as down for the given time
    // plus one frame.
    void Touch(float seconds) {
        engine::Input::Press(0, {540, 700});
        RunFor(seconds);
        engine::Input::Release(0);
        Step();
    }
};

TEST_F(EnergyGameHintsTest, TheHoldHintHidesOnlyAfterATouchLongerThanItsHoldTime) {
    Build([] {
        engine::GameObject::Create("TouchController").AddComponent<game::TouchController>();
    });
    engine::GameObject& hint = CreateObject("HoldToPlay");
    hint.AddComponent<game::Tuto_HoldToPlay>().requiredHoldTime = 0.25f;
    // A touch of exactly 0.25 seconds must leave the hint up, so the hold has to be longer than
    // the required time and not just equal to it.
    Touch(0.25f - kDt);  // the end comes a frame later: exactly the hold time
    EXPECT_TRUE(hint.activeSelf());
    Touch(0.3f);
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(EnergyGameHintsTest, TheTapHintHidesAtTheFirstReleaseOrAfterAHoldWhenAsked) {
    engine::GameObject* tapObject = nullptr;
    engine::GameObject* holdObject = nullptr;
    int released = 0;
    Build([&] {
        CreateObject("TouchController").AddComponent<game::TouchController>();
        tapObject = &CreateObject("TapToPlay");
        // Counts how often the hint reports a release, to show that it does so once and then falls
        // silent.
        tapObject->AddComponent<game::Tuto_TapToPlay>().releaseEvent.AddListener(
            [&] { ++released; });
        holdObject = &CreateObject("HoldToHide");
        holdObject->AddComponent<game::Tuto_TapToPlay>().requireHoldToHide = true;
    });
    engine::GameObject& tap = *tapObject;
    engine::GameObject& hold = *holdObject;
    // The short touch hides the plain hint at its release but is too brief for the one that asks
    // for a hold; the touch of 0.4 seconds below is long enough.
    Touch(0.1f);
    EXPECT_FALSE(tap.activeSelf());
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(hold.activeSelf());
    Touch(0.4f);
    EXPECT_FALSE(hold.activeSelf());
    EXPECT_EQ(released, 1) << "a hidden hint hears nothing more";
}

TEST_F(EnergyGameHintsTest, AFeedManagerRegistersItsChildrenByMemberNameInAnyCase) {
    game::CrossyRoadFeedManager* manager = nullptr;
    engine::FeedbackSet* energyHit = nullptr;
    Build([&] {
        engine::GameObject& object = CreateObject("Feeds");
        // Four children cover the cases: a name in the wrong case, the member that means no
        // feedback, a name that is no member, and an exact match.
        for (const char* name : {"energyhit", "None", "Sparkles", "PlayerDeath"})
            CreateObject(name, &object.transform()).AddComponent<engine::FeedbackSet>();
        energyHit =
            object.transform().GetChild(0)->gameObject().GetComponent<engine::FeedbackSet>();
        // Added after the children, so they are already in place when the manager gathers them.
        manager = &object.AddComponent<game::CrossyRoadFeedManager>();
    });
    using Feed = game::FinishGameFeedNameType;
    EXPECT_EQ(manager->Get(Feed::EnergyHit), energyHit);
    EXPECT_NE(manager->Get(Feed::PlayerDeath), nullptr);
    EXPECT_EQ(manager->Get(Feed::None), nullptr);
    // A member without a child of its name gives null instead of failing.
    EXPECT_EQ(manager->Get(Feed::ShakeAndHaptic), nullptr);
    // Only the first and last children are registered; the other two leave no entry behind.
    EXPECT_EQ(manager->feeds.size(), 2u);
}

}  // namespace
