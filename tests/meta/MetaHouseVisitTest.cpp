#include "engine/animation/Animator.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/ExitMetaScene.h"
#include "game/meta/ExitMetaSceneByWalk.h"
#include "game/meta/MetaSceneWakeUpHandler.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/meta/MetaHouseTestSupport.h"

namespace {

using game::EventName;
using game::MetaSceneController;
using meta_tests::AnalyticsTexts;
using meta_tests::Player;
using shell_tests::ActiveScene;
using testing_support::BusRecorder;

class MetaHouseVisitTest : public meta_tests::HouseRun {
protected:
    // Enters the house from a level scene, doing something to it as it loads.
    void EnterAndLoad(const std::function<void()>& onLoad = nullptr) {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        const int listener = engine::SceneManager::AddSceneLoadedListener([&](const auto& scene) {
            if (scene.name() == "MetaHouse" && onLoad) onLoad();
        });
        game::EnterMetaScene::EnterHouse();
        const bool entered = RunUntil([] { return MetaSceneController::IsInMetaHouse(); }, 1.0f);
        engine::SceneManager::RemoveSceneLoadedListener(listener);
        ASSERT_TRUE(entered);
        bus.Clear();
    }

    engine::GameObject& EntryCam() {
        return *engine::FindObjectOfType<MetaSceneController>()->entryCam;
    }

    BusRecorder bus{{EventName::CustomAnalyticEventWithFloat, EventName::EnableJoystick,
                     EventName::DisableJoystick, EventName::LevelBegin}};
};

TEST_F(MetaHouseVisitTest, TheVisitStartsStandingWithTheJoystickAndTheFloorHoldsThePlayer) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    game::EnterMetaScene::EnterHouse();
    ASSERT_TRUE(RunUntil([] { return MetaSceneController::IsInMetaHouse(); }, 1.0f));
    bus.Clear();
    RunFor(0.4f);
    EXPECT_FALSE(JoystickOn());
    RunFor(0.2f);
    EXPECT_TRUE(JoystickOn());  // 0.5 s after the scene starts, the bed still to be bought
    EXPECT_EQ(bus.Count(EventName::EnableJoystick), 1);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    RunFor(2.0f);
    EXPECT_NEAR(Player().position().y, 0.0f, 1e-3);  // gravity on, resting on the floor
}

TEST_F(MetaHouseVisitTest, WalkingOutOfTheDoorLeavesOnceIntoTheSavedLevel) {
    Enter();
    bus.Clear();
    const glm::vec3 from = Player().position();
    const glm::vec3 door = content::kHouseExitDoor;
    auto* exit = engine::FindObjectOfType<game::ExitMetaSceneByWalk>();
    ASSERT_NE(exit, nullptr);
    Walk(glm::normalize(glm::vec2(door.x - from.x, door.z - from.z)), 3.0f,
         [&] { return exit->isTriggered(); });
    EXPECT_TRUE(exit->isTriggered());
    EXPECT_FALSE(JoystickOn());  // the walk-out takes the player through the door
    ASSERT_TRUE(RunUntil([] { return !MetaSceneController::IsInMetaHouse(); }, 3.0f));
    EXPECT_FALSE(MetaSceneController::WasInMetaHouse());
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::LevelBegin) > 0; }, 5.0f));
    EXPECT_EQ(ActiveScene(), "Level01_RestaurantEntrance");
    EXPECT_EQ(AnalyticsTexts(bus),
              (std::vector<std::string>{"OnBoarding:1stMetaHouseExit", "InGame:MetaHouseExit"}));
}

// With the bed bought the visit starts lying on it: the entry camera for the first half second,
// then the walk off the bed, and the joystick when it ends.
TEST_F(MetaHouseVisitTest, OnABoughtBedThePlayerWakesUpAndThenWalks) {
    saved.Put("MetaItemIndex_Bed", 1);
    EnterAndLoad();
    EXPECT_TRUE(game::MetaSceneWakeUpHandler::IsSleepingOnStart());
    EXPECT_TRUE(EntryCam().activeSelf());
    const game::MetaItem& bed = meta_tests::Station(game::ItemType::Bed);
    const glm::vec3 model = bed._items[1].GameObjs[0]->transform().position();
    EXPECT_NEAR(Player().position().x, model.x, 1e-3);
    EXPECT_NEAR(Player().position().z, model.z, 1e-3);
    EXPECT_GT(Player().position().y, 0.5f);  // on the mattress
    EXPECT_EQ(game::CharacterBlendAnimationManager::CharacterAnimator()->GetCurrentStateName(),
              "Bed_Laying");
    RunFor(0.55f);
    EXPECT_FALSE(EntryCam().activeSelf());
    EXPECT_FALSE(JoystickOn());
    RunFor(1.7f);
    EXPECT_FALSE(JoystickOn());
    ASSERT_TRUE(RunUntil([this] { return JoystickOn(); }, 0.5f));  // about 2.5 s in
    EXPECT_FALSE(game::MetaSceneWakeUpHandler::IsSleepingOnStart());
    EXPECT_EQ(bus.Count(EventName::EnableJoystick), 1);
}

// The bed bought on one visit, the next one starts on it; off the bed, the stick walks the
// player every way into the room.
TEST_F(MetaHouseVisitTest, OnTheVisitAfterTheBedIsBoughtTheStickWalksThePlayerOffIt) {
    saved.Put("CurrentCoin", 25);
    Enter();
    const game::MetaItem* bed = &meta_tests::Station(game::ItemType::Bed);
    PutPlayer(meta_tests::CircleOf(game::ItemType::Bed));
    ASSERT_TRUE(RunUntil([&] { return bed->ActiveItemIndex() == 1; }, 3.5f));
    bus.Clear();
    game::ExitMetaScene::ExitHouse();
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::LevelBegin) > 0; }, 5.0f));

    game::EnterMetaScene::EnterHouse();
    ASSERT_TRUE(RunUntil([] { return MetaSceneController::IsInMetaHouse(); }, 1.0f));
    EXPECT_TRUE(game::MetaSceneWakeUpHandler::IsSleepingOnStart());
    ASSERT_TRUE(RunUntil([this] { return JoystickOn(); }, 3.0f));
    const glm::vec3 woke = Player().position();
    const glm::vec3 door = content::kHouseExitDoor;
    const glm::vec2 directions[] = {
        glm::normalize(glm::vec2(door.x - woke.x, door.z - woke.z)),  // the way out
        glm::normalize(glm::vec2(-woke.x, 5.0f - woke.z)),            // the middle of the room
        {-1.0f, 0.0f},                                                // along the bed
        {0.0f, -1.0f},                                                // down the bedroom
    };
    for (const glm::vec2& direction : directions) {
        SCOPED_TRACE(testing::Message() << direction.x << ", " << direction.y);
        PutPlayer(woke);
        Walk(direction, 0.5f);
        const glm::vec3 at = Player().position();
        EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(woke.x, woke.z)), 0.5f);
    }
}

// A bed model the player can't lie on (no collider): the visit starts awake, never stuck.
TEST_F(MetaHouseVisitTest, ABedModelWithoutAColliderStartsTheVisitAwake) {
    saved.Put("MetaItemIndex_Bed", 1);
    EnterAndLoad([] {
        auto& bed = meta_tests::Station(game::ItemType::Bed);
        bed._items[1].GameObjs = {&engine::GameObject::Create("BedWithoutCollider")};
    });
    EXPECT_FALSE(game::MetaSceneWakeUpHandler::IsSleepingOnStart());
    EXPECT_TRUE(log.Contains("The bed's model has no collider"));
    ASSERT_TRUE(RunUntil([this] { return JoystickOn(); }, 1.0f));
}

// After level one the house leaves into level two, by the exit bar: its own text, then the exit.
TEST_F(MetaHouseVisitTest, TheExitBarLeavesIntoTheNextLevel) {
    saved.Put("CurrentLevel", 2);
    Enter();
    bus.Clear();
    PutPlayer(content::kHouseExitBar);
    RunFor(1.5f);
    EXPECT_TRUE(MetaSceneController::IsInMetaHouse());  // the bar takes 2 s to fill
    ASSERT_TRUE(RunUntil([] { return !MetaSceneController::IsInMetaHouse(); }, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::LevelBegin) > 0; }, 5.0f));
    EXPECT_EQ(ActiveScene(), "Level02_Restaurant");
    EXPECT_EQ(bus.Last(EventName::LevelBegin).As<int>(), 2);
    EXPECT_EQ(AnalyticsTexts(bus),
              (std::vector<std::string>{"InGame:MetaHouseExitByWalk", "OnBoarding:1stMetaHouseExit",
                                        "InGame:MetaHouseExit"}));
}

// Exits that fire in one frame leave once.
TEST_F(MetaHouseVisitTest, TwoExitsInOneFrameLeaveOnce) {
    Enter();
    bus.Clear();
    game::ExitMetaScene::ExitHouse();
    game::ExitMetaScene::ExitHouse("Plank");
    Step();
    EXPECT_EQ(ActiveScene(), "Level01_RestaurantEntrance");
    EXPECT_EQ(AnalyticsTexts(bus),
              (std::vector<std::string>{"OnBoarding:1stMetaHouseExit", "InGame:MetaHouseExit"}));
}

// Closed inside the house, the game starts there again; switched off remotely, the house is left
// at once into the saved level.
TEST_F(MetaHouseVisitTest, ARestartReentersTheHouseUnlessItIsSwitchedOff) {
    Enter();
    Restart();
    bus.Clear();
    ASSERT_TRUE(RunUntil([] { return MetaSceneController::IsInMetaHouse(); }, 5.0f));
    EXPECT_TRUE(MetaSceneController::WasInMetaHouse());
    EXPECT_EQ(AnalyticsTexts(bus), std::vector<std::string>{"InGame:MetaHouseEnter"});
    ASSERT_TRUE(RunUntil([this] { return JoystickOn(); }, 2.0f));

    saved.Put("EnableMetaHouse", 0);
    Restart();
    bus.Clear();
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::LevelBegin) > 0; }, 5.0f));
    EXPECT_EQ(ActiveScene(), "Level01_RestaurantEntrance");
    EXPECT_FALSE(MetaSceneController::WasInMetaHouse());
    EXPECT_EQ(AnalyticsTexts(bus),
              (std::vector<std::string>{"InGame:MetaHouseEnter", "OnBoarding:1stMetaHouseExit",
                                        "InGame:MetaHouseExit"}));
}

}  // namespace
