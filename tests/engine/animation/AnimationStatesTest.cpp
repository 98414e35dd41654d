/*
 * Tests the AnimationStates component, which plays a named state when the Animator's trigger of
 * that name is set, and the bone lookup through HumanoidRig. A Thrower on the same object receives
 * the state's timed events and records the frame of each, so the tests can check order and timing.
 * Events that no enabled receiver accepts show up as warnings in the fixture's log.
 */
#include "engine/animation/AnimationStates.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

// Answers the events named "Throw" and "Step" and notes when they arrive.
class Thrower : public engine::Component, public engine::IAnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view name) override {
        // Returning false marks the event as unanswered, which is what leads to the warning.
        if (name != "Throw" && name != "Step") return false;
        calls.push_back(std::string(name) + "@" + std::to_string(engine::Time::frameCount()));
        return true;
    }
    std::vector<std::string> calls;
};

class AnimationStatesTest : public testing_support::EngineFixture {
protected:
    void BuildThrower() {
        Build([&] {
            auto& object = CreateObject("Walker");
            animator = &object.AddComponent<engine::Animator>();
            states = &object.AddComponent<engine::AnimationStates>();
            // The events of Throw are listed with the later one first, so the expected order has
            // to come from their times and not from the list.
            states->states = {{"Throw", "Throw", 0.5f, {{0.3f, "Throw"}, {0.1f, "Step"}}},
                              {"Wave", "Wave", 0.2f, {{0.1f, "Unknown"}}}};
            thrower = &object.AddComponent<Thrower>();
        });
        Step();
    }

    engine::Animator* animator = nullptr;
    engine::AnimationStates* states = nullptr;
    Thrower* thrower = nullptr;
};

TEST_F(AnimationStatesTest, ATriggerPlaysItsStateWhoseEventsCallTheirMethodsInTimeOrder) {
    BuildThrower();
    animator->SetTrigger("Throw");
    Step();
    // Entering the state uses the trigger up, so it cannot start the state a second time.
    EXPECT_FALSE(animator->IsTriggerSet("Throw"));
    EXPECT_EQ(states->currentState(), "Throw");
    // Event frames are counted from here: 0.1 s at 60 frames a second is 6 frames, and 0.3 s is
    // 18.
    const auto entered = engine::Time::frameCount();
    RunFor(0.6f);
    // 0.1 s and 0.3 s into the state, at 60 frames a second.
    EXPECT_THAT(thrower->calls, ElementsAre("Step@" + std::to_string(entered + 6),
                                            "Throw@" + std::to_string(entered + 18)));
    // Throw lasts 0.5 seconds, so after 0.6 no state is current and the name is empty.
    EXPECT_EQ(states->currentState(), "");
}

TEST_F(AnimationStatesTest, AnEventNobodyAnswersIsLoggedAndTheStateGoesOn) {
    BuildThrower();
    animator->SetTrigger("Wave");
    RunFor(0.3f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(states->currentState(), "");
    EXPECT_TRUE(thrower->calls.empty());
}

TEST_F(AnimationStatesTest, ADisabledReceiverHearsNothing) {
    BuildThrower();
    thrower->SetEnabled(false);
    animator->SetTrigger("Throw");
    RunFor(0.6f);
    EXPECT_TRUE(thrower->calls.empty());
    // Both events of Throw go unanswered, one warning each.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(AnimationStatesTest, BonesComeFromTheRigOnTheAnimatorsObject) {
    auto& character = CreateObject("Character");
    auto& hand = CreateObject("hand_l", &character.transform());
    auto& characterAnimator = character.AddComponent<engine::Animator>();
    EXPECT_EQ(characterAnimator.GetBoneTransform(engine::HumanBone::LeftHand), nullptr);
    auto& rig = character.AddComponent<engine::HumanoidRig>();
    rig.SetBone(engine::HumanBone::LeftHand, hand.transform());
    EXPECT_EQ(characterAnimator.GetBoneTransform(engine::HumanBone::LeftHand), &hand.transform());
    EXPECT_EQ(characterAnimator.GetBoneTransform(engine::HumanBone::Head), nullptr);
    // The rig still has an entry for the hand, but once the object is gone the lookup must give
    // null and not a stale pointer.
    engine::Destroy(hand);
    Step();
    EXPECT_EQ(characterAnimator.GetBoneTransform(engine::HumanBone::LeftHand), nullptr);
}

}  // namespace
