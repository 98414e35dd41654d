/*
 * Tries the restaurant chapter's smaller parts by themselves: the doors, the chair, the hunger
 * bar, the seated guests and the bare chapter component. The parts are assembled by hand from
 * plain objects, set going, and measured after a chosen stretch of game time. The record of eaten
 * meals is static and backed by saved preferences, not held in a bar, so it outlasts any one bar
 * and is cleared between cases.
 */
#include "content/story/CharacterAnimators.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Image.h"
#include "game/chapters/restaurant/RestaurantHelpersHandler.h"
#include "game/chapters/restaurant/Story_InRestaurant.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::Story_InRestaurant;
using Meal = Story_InRestaurant::MealType;

class RestaurantPropsTest : public testing_support::EngineFixture {
protected:
    // A routine's owner, so the records' routines can run.
    engine::Component& Owner() {
        // Made on first use and kept for the rest of the test, so tests that run no routine get no
        // extra object.
        if (!owner_) owner_ = &CreateObject("Owner").AddComponent<game::RestaurantHelpersHandler>();
        return *owner_;
    }
    // Builds a bar with its fill image and canvas but leaves Initialize to the caller, who may
    // need to set the eaten meals first.
    Story_InRestaurant::HungerBar Bar(std::vector<Story_InRestaurant::HungerBar::Meal> meals) {
        Story_InRestaurant::HungerBar bar;
        bar._filledBar = &CreateObject("Fill").AddComponent<engine::Image>();
        bar._hungerBarCanvas = &CreateObject("HungerCanvas");
        bar._meals = std::move(meals);
        return bar;
    }
    static float Yaw(const engine::Transform& t) {
        // Angles above 180 are folded to their negative equal, so a left door read as 255 becomes
        // -105 and can be compared with the right door's 105.
        const float yaw = t.eulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

private:
    engine::Component* owner_ = nullptr;
};

TEST_F(RestaurantPropsTest, TheDoorsSwingOpenAndCloseBackToRest) {
    Story_InRestaurant::RestaurantDoorsHandler doors;
    doors._leftDoor = &CreateObject("LeftDoor").transform();
    doors._rightDoor = &CreateObject("RightDoor").transform();
    Owner().StartRoutine(doors.OpenDoors());
    RunFor(1.1f);
    EXPECT_NEAR(Yaw(*doors._leftDoor), -105.0f, 0.5f);
    EXPECT_NEAR(Yaw(*doors._rightDoor), 105.0f, 0.5f);
    // The argument is a wait before the swing. At 0.4 seconds the doors must still be open; at 1.6
    // seconds, which leaves 1.1 for the swing, they must be shut.
    Owner().StartRoutine(doors.CloseDoors(0.5f));
    RunFor(0.4f);
    EXPECT_NEAR(Yaw(*doors._leftDoor), -105.0f, 0.5f);  // still waiting
    RunFor(1.2f);
    EXPECT_NEAR(Yaw(*doors._leftDoor), 0.0f, 0.5f);
    EXPECT_NEAR(Yaw(*doors._rightDoor), 0.0f, 0.5f);
}

TEST_F(RestaurantPropsTest, TheChairIsPulledOutAndPushedBackToWhereItRested) {
    Story_InRestaurant::ChairHandler chair;
    chair._chair = &CreateObject("Chair").transform();
    chair._chair->SetLocalPosition({2.0f, 0.0f, 1.0f});
    // Called once the chair stands in its place, because that is the position it has to return to
    // later.
    chair.Initialize();
    chair.PullUpTheChair();
    RunFor(0.3f);
    // The chair moves 0.15 along its local x axis, from 2.0 to 2.15, and must be there within 0.3
    // seconds.
    EXPECT_NEAR(chair._chair->localPosition().x, 2.15f, 1e-3f);
    chair.PushBackTheChair();
    RunFor(1.0f);
    EXPECT_NEAR(chair._chair->localPosition().x, 2.15f, 1e-3f);  // it waits 1.25 s
    // Two seconds after the call, the wait is over and 0.75 seconds have been left for the way
    // back.
    RunFor(1.0f);
    EXPECT_NEAR(chair._chair->localPosition().x, 2.0f, 1e-3f);
}

TEST_F(RestaurantPropsTest, TheHungerBarCountsTheEatenMealsUpToAHundredAndShowsAHundredth) {
    // The meals a bar knows with their worth, those eaten, and the hunger amount expected on a
    // scale up to 100.
    struct Case {
        const char* what;
        std::vector<Story_InRestaurant::HungerBar::Meal> meals;
        std::vector<Meal> eaten;
        float amount;
    };
    // Eating both gives 60 + 15 = 75. In the last case one eaten meal matches two entries, so the
    // sum is 120 and is cut to 100.
    const std::vector<Case> cases{
        {"nothing eaten", {{Meal::Meat, 60}, {Meal::SmallPortion, 15}}, {}, 0.0f},
        {"the steak", {{Meal::Meat, 60}, {Meal::SmallPortion, 15}}, {Meal::Meat}, 60.0f},
        {"both",
         {{Meal::Meat, 60}, {Meal::SmallPortion, 15}},
         {Meal::Meat, Meal::SmallPortion},
         75.0f},
        {"listed twice, capped", {{Meal::Meat, 60}, {Meal::Meat, 60}}, {Meal::Meat}, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, meals eaten in the previous case would still count in this one.
        Story_InRestaurant::HungerBar::ClearFlags();
        // The meals are marked before Initialize, which works out the amount from them.
        for (Meal meal : c.eaten) Story_InRestaurant::HungerBar::OnMealEaten(meal);
        auto bar = Bar(c.meals);
        bar.Initialize();
        EXPECT_TRUE(engine::PrefsStore::HasKey("RestaurantHungerAmount"));
        // The fallback of -1 can't be mistaken for a stored 0, so the first case shows that a real
        // zero was written.
        EXPECT_FLOAT_EQ(engine::PrefsStore::GetFloat("RestaurantHungerAmount", -1.0f), c.amount);
        RunFor(1.0f);
        // The image fills from 0 to 1, so an amount of 75 shows as 0.75. It is read after a second
        // because the fill takes time to get there.
        EXPECT_NEAR(bar._filledBar->fillAmount(), c.amount / 100.0f, 1e-4f);
        EXPECT_FALSE(bar._hungerBarCanvas->activeSelf());
        EXPECT_EQ(bar._hungerBarCanvas->transform().localScale(), glm::vec3(0.0f));
    }
}

TEST_F(RestaurantPropsTest, ClearingTheMealsKeepsTheirKeysWithZero) {
    // A bought meal counts as eaten straight away, just like one passed to OnMealEaten.
    Story_InRestaurant::HungerBar::OnBought(Meal::Meat);
    Story_InRestaurant::HungerBar::OnMealEaten(Meal::SmallPortion);
    EXPECT_TRUE(Story_InRestaurant::HungerBar::IsMealEaten(Meal::Meat));
    Story_InRestaurant::HungerBar::ClearFlags();
    for (const char* key : {"Restaurant_IsEatenMeat", "Restaurant_IsEatenSmallPortion"}) {
        EXPECT_TRUE(engine::PrefsStore::HasKey(key)) << key;
        // A fallback of 9 separates a stored zero from a missing entry.
        EXPECT_EQ(engine::PrefsStore::GetInt(key, 9), 0) << key;
    }
}

TEST_F(RestaurantPropsTest, ShowingTheBarSwitchesItOnAndScalesItInAndOutFromWhereItIs) {
    // No meals are needed, since this test looks at the canvas and not at the fill.
    auto bar = Bar({});
    bar.Initialize();
    bar.IsCanvasActive(true);
    EXPECT_TRUE(bar._hungerBarCanvas->activeSelf());
    RunFor(0.25f);
    // Taken partway through the scale-in, to compare with the size one frame after the reversal.
    const float half = bar._hungerBarCanvas->transform().localScale().x;
    EXPECT_GT(half, 0.0f);
    bar.IsCanvasActive(false);  // the scale-in is replaced, from where it stands
    Step();
    // The margin leaves room for one frame of shrinking from the size just measured.
    EXPECT_NEAR(bar._hungerBarCanvas->transform().localScale().x, half, 0.15f);
    RunFor(0.6f);
    EXPECT_NEAR(bar._hungerBarCanvas->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(bar._hungerBarCanvas->activeSelf());  // hiding only scales it out
}

TEST_F(RestaurantPropsTest, AnIdleGuestSitsStillAndATalkingGuestChatters) {
    // Builds a guest whose animator also has a standing state, so the test can notice one who
    // leaves the seated states. The animation type is set in the same build step, before the
    // guest's first frame.
    auto guest = [&](const char* name, game::RestaurantHelpersHandler::AnimationType type) {
        engine::GameObject* made = nullptr;
        Build([&] {
            engine::GameObject& body = CreateObject(name);
            CreateObject("Model", &body.transform())
                .AddComponent<engine::Animator>()
                .runtimeAnimatorController = content::NpcController(
                name, {}, {"SittingIdle", "SittingTalk", "SittingTalkReverse", "Standing"});
            body.AddComponent<game::RestaurantHelpersHandler>()._animationType = type;
            made = &body;
        });
        return made->GetComponentInChildren<engine::Animator>();
    };
    engine::Animator* idle = guest("Quiet", game::RestaurantHelpersHandler::AnimationType::Idle);
    engine::Animator* talk = guest("Chatty", game::RestaurantHelpersHandler::AnimationType::Talk);
    std::set<std::string> idleStates, talkStates;
    // 1800 frames, which is 30 seconds at 60 frames a second. The states are gathered on each
    // frame so that a short visit to one isn't missed.
    for (int i = 0; i < 60 * 30; ++i) {
        Step();
        idleStates.insert(idle->GetCurrentStateName());
        talkStates.insert(talk->GetCurrentStateName());
    }
    EXPECT_EQ(idleStates, std::set<std::string>{"SittingIdle"});
    // Either talking state will do, because the test doesn't fix which of them the guest uses.
    EXPECT_TRUE(talkStates.count("SittingTalk") || talkStates.count("SittingTalkReverse"));
    EXPECT_FALSE(talkStates.count("Standing"));
}

TEST_F(RestaurantPropsTest, WithoutHisPlaceTheMysteriousManIsNotSpawnedAndTheChapterGoesOn) {
    Story_InRestaurant* chapter = nullptr;
    // The chapter component stands alone with none of its references filled in. It has to get
    // through its first frames with a warning and stay active.
    Build([&] { chapter = &CreateObject("Restaurant").AddComponent<Story_InRestaurant>(); });
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no mysterious man"));
    EXPECT_TRUE(chapter->gameObject().activeSelf());
}

}  // namespace
