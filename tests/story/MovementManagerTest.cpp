/*
 * Walk requests go out as bus events, and the results are read back from the player's transform,
 * its agent, its body and the animator's "Speed". The fixture builds the character scene anew for
 * each test and keeps the player's agent, since whether that agent is on or off tells how a walk
 * ended. The tests cover arrival, replacement by a newer walk, the time limit, instant placement,
 * parenting, and the handover to joystick control.
 */
#include "engine/animation/Animator.h"
#include "engine/input/WalkInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/Events.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/MovementManager.h"
#include "tests/story/CharacterFixture.h"

namespace {

using game::CharacterMovementParameters;
using game::EventName;
using game::Events;

class MovementManagerTest : public story_tests::CharacterSceneFixture {
protected:
    void SetUp() override {
        BuildCharacterScene(false);
        agent = player->GetComponent<engine::NavMeshAgent>();
    }
    // With no onComplete the event carries an empty function, which the manager treats differently
    // from a real one: such a walk leaves the agent on when it arrives.
    void Walk(glm::vec3 target, std::function<void()> onComplete = {}, bool immediate = false) {
        Events::InvokeEvent(EventName::CharacterMovement,
                            CharacterMovementParameters{target, std::move(onComplete), immediate});
    }
    engine::NavMeshAgent* agent = nullptr;
};

TEST_F(MovementManagerTest, AWalkArrivesWithinReachThenSwitchesTheAgentOffAndActs) {
    int arrived = 0;
    std::int64_t arrivedAt = 0;
    Walk({2.0f, 0.0f, 0.0f}, [&] {
        ++arrived;
        arrivedAt = engine::Time::frameCount();
    });
    EXPECT_TRUE(agent->enabled());
    ASSERT_TRUE(RunUntil([&] { return arrived == 1; }, 3.0f));
    EXPECT_LE(glm::distance(player->transform().position(), glm::vec3(2, 0, 0)), 0.05f);
    EXPECT_FALSE(agent->enabled());
    EXPECT_GT(game::CharacterBlendAnimationManager::CharacterAnimator()->GetFloat("Speed"), 0.5f);
    // Even a walk to where it stands waits for the path to settle.
    const auto asked = engine::Time::frameCount();
    // The second action overwrites arrivedAt. If it never ran, arrivedAt would still hold the
    // first walk's frame, which is no later than asked, so the difference would be zero or less
    // and the check below would fail.
    Walk({2.0f, 0.0f, 0.0f}, [&] { arrivedAt = engine::Time::frameCount(); });
    Step(8);
    EXPECT_GE(arrivedAt - asked, 6);
}

TEST_F(MovementManagerTest, ANewWalkDropsTheOldActionAndANullActionLeavesTheAgentOn) {
    int first = 0;
    int second = 0;
    // Three frames are too few for this walk to end, so its action is still pending when the
    // second walk replaces it.
    Walk({3.0f, 0.0f, 0.0f}, [&] { ++first; });
    Step(3);
    Walk({0.0f, 0.0f, 1.0f}, [&] { ++second; });
    RunFor(3.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // With no action the agent is not switched off at the 0.05 reach, so it can close the
    // remaining gap. That is why x is checked to 0.001 here.
    Walk({1.0f, 0.0f, 1.0f});
    RunFor(2.0f);
    EXPECT_TRUE(agent->enabled());
    EXPECT_NEAR(player->transform().position().x, 1.0f, 1e-3f);
}

TEST_F(MovementManagerTest, AWalkThatNeverArrivesEndsAfterTenSeconds) {
    // At this speed ten seconds cover about 0.1 of the 50 units, so only the time limit can end
    // the walk. The waits bracket it at 9.9 s and 10.2 s.
    agent->speed = 0.01f;
    int arrived = 0;
    Walk({50.0f, 0.0f, 0.0f}, [&] { ++arrived; });
    RunFor(9.9f);
    EXPECT_EQ(arrived, 0);
    RunFor(0.3f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(agent->enabled());
}

TEST_F(MovementManagerTest, AnInstantPlacementMovesAtOnceAndTheEarlierWalkStillEnds) {
    int arrived = 0;
    Walk({4.0f, 0.0f, 0.0f}, [&] { ++arrived; });
    Step(2);
    // Unlike a new walk, an instant placement leaves the pending action in place. The 2 frames
    // before it and the 8 after it exceed the six-frame settling wait.
    Walk({4.0f, 0.0f, 0.0f}, {}, true);
    EXPECT_EQ(player->transform().position(), glm::vec3(4, 0, 0));
    EXPECT_FALSE(agent->enabled());
    Step(8);
    EXPECT_EQ(arrived, 1);  // the placed point is the earlier walk's, so its check ends there
}

TEST_F(MovementManagerTest, ParentingToAMovingObjectCarriesThePlayer) {
    auto& car = CreateObject("Car");
    // The car stands away from the origin, so a local position of zero proves that the player was
    // aligned with it and not merely parented.
    car.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Events::InvokeEvent(EventName::MakeChildAndAlignCharacter, &car.transform());
    EXPECT_EQ(player->transform().parent(), &car.transform());
    EXPECT_EQ(player->transform().localPosition(), glm::vec3(0.0f));
    car.transform().SetPosition({7.0f, 0.0f, 0.0f});
    EXPECT_EQ(player->transform().position(), glm::vec3(7, 0, 0));
    auto& pose = CreateObject("Pose");
    pose.transform().SetPosition({1.0f, 0.0f, 2.0f});
    // The pose is taken as a world position. Applied as a local one under the car at x 7, it would
    // put the player at x 8.
    Events::InvokeEvent(EventName::SetCharacterPositionAndRotation, &pose.transform());
    EXPECT_EQ(player->transform().position(), glm::vec3(1, 0, 2));
}

TEST_F(MovementManagerTest, JoystickWalkingTakesOverTheBodyAndTheAnimatorSpeed) {
    auto* body = player->GetComponent<engine::Rigidbody>();
    auto* walking = player->GetComponent<engine::WalkInput>();
    Events::InvokeEvent(EventName::EnableJoystick, nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::FreezeRotationX | engine::FreezeRotationZ);
    EXPECT_TRUE(walking->enabled());
    // A full push along x should give a velocity equal to the input's own speed, with no scaling
    // on the way.
    walking->move = {1.0f, 0.0f};
    RunFor(0.5f);
    EXPECT_NEAR(game::MovementManager::CurrentPos().x, player->transform().position().x, 1e-4f);
    auto* movement = player->GetComponent<game::MovementManager>();
    EXPECT_NEAR(movement->velocity().x, walking->speed, 1e-3f);
    // The walking input drives "Speed" at the stick's strength, not the measured speed.
    EXPECT_FLOAT_EQ(game::CharacterBlendAnimationManager::CharacterAnimator()->GetFloat("Speed"),
                    1.0f);
    // Leaving joystick mode does not bring the agent back: it stays off until something else
    // enables it.
    Events::InvokeEvent(EventName::DisableJoystick, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(walking->enabled());
    EXPECT_FALSE(agent->enabled());
}

}  // namespace
