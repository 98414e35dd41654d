#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/meta/ClickableObjectController.h"
#include "game/meta/ClickableObjects.h"
#include "game/meta/MetaHouseHandler.h"
#include "game/meta/MetaSceneNPC.h"
#include "game/meta/MiniGameTimer.h"
#include "game/meta/TVHandler.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/meta/MetaHouseTestSupport.h"

#include <string>

namespace {

using game::ClickableObjectController;
using game::ClickableObjects;
using game::EventName;
using meta_tests::AnalyticsTexts;
using meta_tests::Player;
using testing_support::BusRecorder;
using Type = ClickableObjects::ClickableObjectTypes;

ClickableObjects& Usable(Type type) {
    for (auto* usable : engine::FindObjectsOfType<ClickableObjects>(true))
        if (usable->ClickableObjectType() == type) return *usable;
    throw std::runtime_error("no usable object");
}

// The point a tap aims at: the middle of the object's tap collider.
glm::vec3 TapPointOf(Type type) {
    return Usable(type).transform().position() + glm::vec3(0, 0.5f, 0);
}

class MetaHouseActivitiesTest : public meta_tests::HouseRun {
protected:
    // In the house, past the first 2 s in which taps are ignored, standing at a spot.
    void EnterAndStand(glm::vec3 at) {
        Enter();
        RunFor(2.0f);
        PutPlayer(at);
        bus.Clear();
    }

    // Taps the object and waits until the player's activity has begun.
    void StartUsing(Type type) {
        TapWorld(TapPointOf(type));
        ASSERT_TRUE(ClickableObjectController::IsAnyClickableObjectUsingByPlayer());
        ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::MiniGameStarted) > 0; }, 4.0f));
    }

    glm::vec4 ScreenColour() {
        return engine::FindObjectOfType<game::TVHandler>()->_screen->material.color;
    }

    BusRecorder bus{{EventName::CustomAnalyticEventWithFloat, EventName::ClickableObjectClicked,
                     EventName::MiniGameStarted, EventName::MiniGameStopped,
                     EventName::MiniGameTimerStepped, EventName::IsTVActive,
                     EventName::DisableJoystick, EventName::EnableJoystick,
                     EventName::StoryOngoing}};
};

TEST_F(MetaHouseActivitiesTest, WatchingTheTelevisionFromTheTapToTheStick) {
    EnterAndStand({-2.0f, 0, 6.5f});
    TapWorld(TapPointOf(Type::TV));
    // Decided at once: the stick goes off and the start is reported before the walk.
    EXPECT_EQ(AnalyticsTexts(bus), std::vector<std::string>{"InGame:MiniGameStarted:TV"});
    EXPECT_EQ(bus.Count(EventName::DisableJoystick), 1);
    EXPECT_FALSE(JoystickOn());
    EXPECT_EQ(bus.Count(EventName::MiniGameStarted), 0);
    // It settles in front of the screen (0.75 units out, at 1 unit a second) and begins.
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::MiniGameStarted) > 0; }, 2.0f));
    EXPECT_NEAR(Player().position().x, -2.75f, 0.05f);
    EXPECT_NEAR(Player().position().z, 6.5f, 0.05f);
    EXPECT_TRUE(bus.Last(EventName::IsTVActive).As<bool>());
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(JoystickOn());
    RunFor(0.6f);
    EXPECT_EQ(ScreenColour(), glm::vec4(1, 1, 1, 1));

    // Pushing the stick moves the player off the spot: the activity ends.
    Walk({1, 0}, 1.0f, [&] { return bus.Count(EventName::MiniGameStopped) > 0; });
    ASSERT_EQ(bus.Count(EventName::MiniGameStopped), 1);
    EXPECT_FALSE(ClickableObjectController::IsAnyClickableObjectUsingByPlayer());
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_FALSE(bus.Last(EventName::IsTVActive).As<bool>());
    EXPECT_EQ(AnalyticsTexts(bus),
              (std::vector<std::string>{"InGame:MiniGameStarted:TV", "InGame:MiniGameStopped:TV"}));
    RunFor(0.6f);
    EXPECT_EQ(ScreenColour(), glm::vec4(0, 0, 0, 1));
}

TEST_F(MetaHouseActivitiesTest, ATapIsIgnoredFromAfarAndInTheFirstSeconds) {
    Enter();
    PutPlayer({-2.0f, 0, 6.5f});
    bus.Clear();
    TapWorld(TapPointOf(Type::TV));  // still in the scene's first 2 s
    RunFor(2.0f);
    PutPlayer({1.5f, 0, 6.5f});  // 5 units away
    TapWorld(TapPointOf(Type::TV));
    EXPECT_FALSE(ClickableObjectController::IsAnyClickableObjectUsingByPlayer());
    EXPECT_TRUE(AnalyticsTexts(bus).empty());
}

// The couch's timer: its steps, a long frame, and what a tap does while it runs.
TEST_F(MetaHouseActivitiesTest, OnTheCouchTheTimerCountsAndATapOnNothingEndsIt) {
    EnterAndStand({-1.5f, 0, 7.6f});
    StartUsing(Type::Couch);
    EXPECT_EQ(Usable(Type::Couch).IsUsingByPlayer(), true);
    RunFor(3.5f);
    ASSERT_NE(game::MiniGameTimer::Instance(), nullptr);
    EXPECT_EQ(shell_tests::Object("MiniGameTimer").GetComponent<engine::Text>()->text, "3.50s");
    ASSERT_EQ(bus.Count(EventName::MiniGameTimerStepped), 3);
    for (const auto& raise : bus.Raises())
        if (raise.name == EventName::MiniGameTimerStepped) {
            const auto& step = raise.payload.As<game::PayloadList>();
            EXPECT_FLOAT_EQ(step[0].As<float>(), 1.0f);
            EXPECT_EQ(step[1].As<ClickableObjects*>(), &Usable(Type::Couch));
        }

    // A frame of four seconds reports all four of them.
    player().Step(4.0f);
    EXPECT_EQ(bus.Count(EventName::MiniGameTimerStepped), 4);
    EXPECT_FLOAT_EQ(
        bus.Last(EventName::MiniGameTimerStepped).As<game::PayloadList>()[0].As<float>(), 4.0f);

    // A tap on another usable object goes on; a tap on the floor ends it.
    TapWorld(TapPointOf(Type::TV));
    EXPECT_EQ(bus.Count(EventName::MiniGameStopped), 0);
    TapWorld({0.0f, 0.0f, 3.0f});
    ASSERT_EQ(bus.Count(EventName::MiniGameStopped), 1);
    EXPECT_EQ(AnalyticsTexts(bus).back(), "InGame:MiniGameStopped:Couch");
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
}

// Each activity: where the player settles and the pose it takes; folding shows no timer.
TEST_F(MetaHouseActivitiesTest, EachActivitySettlesThePlayerInItsPose) {
    struct Case {
        Type type;
        glm::vec3 standAt;
        const char* pose;
    };
    const Case cases[] = {
        {Type::Heater, {-2.0f, 0, 3.5f}, "Heater"},
        {Type::Bed, {2.8f, 0, 6.8f}, "Bed_Laying"},
        {Type::Couch, {-1.5f, 0, 7.6f}, "Couch_Sitting"},
        {Type::FoldDress, {2.2f, 0, 4.0f}, "Folding Dresses"},
        {Type::Shower, {2.0f, 0, 1.2f}, "TakeAShower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.type)));
        saved.EraseAll();
        EnterAndStand(c.standAt);
        StartUsing(c.type);
        const glm::vec3 object = Usable(c.type).transform().position();
        const glm::vec3 at = Player().position();
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(object.x, object.z)), 1.0f);
        RunFor(1.5f);
        auto* animator = game::CharacterBlendAnimationManager::CharacterAnimator();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetCurrentStateName(), c.pose);
        EXPECT_EQ(bus.Count(EventName::MiniGameTimerStepped), c.type == Type::FoldDress ? 0 : 1);
        EXPECT_EQ(shell_tests::Object("ShowerCam").activeSelf(), c.type == Type::Shower);
        if (c.type == Type::FoldDress) {
            // The clothes are folded 2.5 s after the folding began.
            EXPECT_TRUE(shell_tests::Object("clothes_messy").activeSelf());
            RunFor(1.1f);
            EXPECT_FALSE(shell_tests::Object("clothes_messy").activeSelf());
            EXPECT_TRUE(shell_tests::Object("clothes_organised").activeSelf());
        }
        // The stick walks the player off into the room, which ends the activity.
        const glm::vec3 settled = Player().position();
        Walk(glm::normalize(glm::vec2(0.0f - settled.x, 5.0f - settled.z)), 0.5f);
        const glm::vec3 walked = Player().position();
        EXPECT_GT(glm::distance(glm::vec2(walked.x, walked.z), glm::vec2(settled.x, settled.z)),
                  0.5f);
        EXPECT_EQ(bus.Count(EventName::MiniGameStopped), 1);
        EXPECT_FALSE(ClickableObjectController::IsAnyClickableObjectUsingByPlayer());
        Stop();
    }
}

class MetaHouseResidentTest : public MetaHouseActivitiesTest {
protected:
    game::MetaSceneNPC* Resident() { return engine::FindObjectOfType<game::MetaSceneNPC>(); }
};

// The resident comes with the club chapter, the car with the car chapter, the kennel with the
// third begging level.
TEST_F(MetaHouseResidentTest, SheTheCarAndTheKennelComeWithProgress) {
    Enter();
    EXPECT_EQ(Resident(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Car"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Kennel"), nullptr);
    Stop();
    saved.EraseAll();
    saved.Put("IsStoryCompleted:InTheClub", 1);
    saved.Put("IsStoryCompleted:FixCar", 1);
    saved.Put("BegLevel", 3);
    Enter();
    EXPECT_NE(Resident(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Car"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Kennel"), nullptr);
}

// Seeded: she walks to points of the floors, uses the object next to her, and gives it up to
// the player who taps it.
TEST_F(MetaHouseResidentTest, SheWandersUsesTheTelevisionAndTheTapTakesItOver) {
    saved.Put("IsStoryCompleted:InTheClub", 1);
    EnterAndStand({-2.0f, 0, 5.5f});
    game::MetaSceneNPC& resident = *Resident();
    resident._activateMiniGameChance = 0.0f;  // every decision a walk
    RunFor(11.0f);                            // the first decision comes within 5 to 10 s
    const glm::vec3 to = resident._agent->destination();
    bool onAFloor = false;
    for (engine::Collider* floor :
         engine::FindObjectOfType<game::MetaHouseHandler>()->ActiveGroundColliders())
        onAFloor = onAFloor || floor->bounds().Contains(to);
    EXPECT_TRUE(onAFloor) << to.x << ", " << to.z;

    // Next to the television, deciding to use: she settles and the screen lights.
    resident._activateMiniGameChance = 1.0f;
    resident.transform().SetPosition({-2.8f, 0, 6.5f});
    resident._agent->Warp({-2.8f, 0, 6.5f});
    ASSERT_TRUE(RunUntil([&] { return resident.IsUsingAnyMiniGame(); }, 6.0f));
    EXPECT_EQ(resident.currentlyUsedMiniGame(), &Usable(Type::TV));
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::IsTVActive) > 0; }, 3.0f));
    EXPECT_TRUE(bus.Last(EventName::IsTVActive).As<bool>());
    EXPECT_EQ(bus.Count(EventName::MiniGameStarted), 0);  // hers raise nothing else
    EXPECT_TRUE(AnalyticsTexts(bus).empty());

    StartUsing(Type::TV);
    EXPECT_FALSE(resident.IsUsingAnyMiniGame());
    EXPECT_TRUE(resident._agent->enabled());
    EXPECT_TRUE(Usable(Type::TV).IsUsingByPlayer());
    EXPECT_FALSE(Usable(Type::TV).IsUsingByNPC());
}

TEST_F(MetaHouseResidentTest, SheTurnsTheTelevisionOffWhenSheLeavesIt) {
    saved.Put("IsStoryCompleted:InTheClub", 1);
    EnterAndStand({1.5f, 0, 2.0f});
    game::MetaSceneNPC& resident = *Resident();
    resident._activateMiniGameChance = 1.0f;
    resident.transform().SetPosition({-2.8f, 0, 6.5f});
    resident._agent->Warp({-2.8f, 0, 6.5f});
    ASSERT_TRUE(RunUntil([&] { return resident.IsUsingAnyMiniGame(); }, 12.0f));
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::IsTVActive) > 0; }, 3.0f));
    resident.StopMiniGame();
    EXPECT_FALSE(bus.Last(EventName::IsTVActive).As<bool>());
    RunFor(0.6f);
    EXPECT_EQ(ScreenColour(), glm::vec4(0, 0, 0, 1));
}

TEST_F(MetaHouseResidentTest, WithoutAFloorSheStaysWhereSheIs) {
    saved.Put("IsStoryCompleted:InTheClub", 1);
    Enter();
    game::MetaSceneNPC& resident = *Resident();
    resident._activateMiniGameChance = 0.0f;
    for (engine::Collider* floor :
         engine::FindObjectOfType<game::MetaHouseHandler>()->ActiveGroundColliders())
        floor->gameObject().SetActive(false);
    const glm::vec3 before = resident._agent->destination();
    RunFor(11.0f);
    EXPECT_EQ(resident._agent->destination(), before);
    EXPECT_FALSE(resident.DecideNextPos().has_value());
}

}  // namespace
