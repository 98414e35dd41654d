/*
 * Tests the Animator, first without a controller and then driven by controllers built in code.
 * ControllerTest puts an Animator and a Thrower on one object; each frame the controller's
 * transitions are tested against the parameters, and state changes and timed events are reported
 * to behaviours and receivers. Those write into lists that the tests compare in order. Mistakes
 * such as unknown names are expected as warnings in the fixture's log, with the animator left as
 * it was.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/HumanoidRig.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using testing::ElementsAre;

using AnimatorTest = testing_support::EngineFixture;

// With no controller there is nothing to check names against, so parameters and states of any name
// are accepted without a warning, and an unset parameter reads as zero or false.
TEST_F(AnimatorTest, WithoutAControllerParametersKeepWhatWasSetAndReadZeroOtherwise) {
    auto& animator = CreateObject().AddComponent<engine::Animator>();
    EXPECT_EQ(animator.GetFloat("Happiness"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Walking"));
    animator.SetFloat("Happiness", 0.5f);
    animator.SetInteger("Pose", 3);
    animator.SetBool("Walking", true);
    animator.SetTrigger("Shake");
    EXPECT_EQ(animator.GetFloat("Happiness"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Pose"), 3);
    EXPECT_TRUE(animator.GetBool("Walking"));
    EXPECT_TRUE(animator.IsTriggerSet("Shake"));
    animator.ResetTrigger("Shake");
    EXPECT_FALSE(animator.IsTriggerSet("Shake"));
    animator.entryState = "Idle";
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    animator.Play("Wave", 0);
    EXPECT_EQ(animator.GetCurrentStateName(), "Wave");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Notes the events named "Throw" and "Step" and the states its behaviour sees.
class Thrower : public engine::Component, public engine::IAnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view name) override {
        // An event refused here is still answered if another receiver on the object takes it.
        if (name != "Throw" && name != "Step") return false;
        calls.push_back(std::string(name) + "@" + std::to_string(engine::Time::frameCount()));
        return true;
    }
    std::vector<std::string> calls;
};

// Records what the animator tells a state's behaviour. The list belongs to the fixture and is held
// by reference, so all witnesses write into one sequence and the order across states can be
// checked.
class Witness : public engine::StateMachineBehaviour {
public:
    explicit Witness(std::vector<std::string>& seen) : seen_(seen) {}
    void StateEntered(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
        seen_.push_back("enter " + info.name);
    }
    void StateExited(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
        seen_.push_back("exit " + info.name);
    }
    void StateMachineExited(engine::Animator&, int layer) override {
        seen_.push_back("machine exit " + std::to_string(layer));
    }

private:
    std::vector<std::string>& seen_;
};

class ControllerTest : public testing_support::EngineFixture {
protected:
    // Builds one looping Idle that leads to Walk by speed or to the exit by trigger, plus Throw
    // and Wave, which can start from any state and return to Idle when they end. Wave has no
    // witness, so it leaves no entries of its own in `seen`.
    std::shared_ptr<engine::AnimatorController> MakeController() {
        // A factory and not an instance: each call makes a new Witness.
        auto witness = [this] { return std::make_unique<Witness>(seen); };
        auto controller = std::make_shared<engine::AnimatorController>();
        // The last number is the starting value, so Sitting begins as true.
        controller->parameters = {{"Throw", AnimatorParameterType::Trigger},
                                  {"Wave", AnimatorParameterType::Trigger},
                                  {"Leave", AnimatorParameterType::Trigger},
                                  {"Speed", AnimatorParameterType::Float},
                                  {"Sitting", AnimatorParameterType::Bool, 1.0f}};
        engine::AnimatorLayerDescription base;
        base.defaultState = "Idle";
        // The test of the IK callbacks depends on this layer having its IK pass on.
        base.ikPass = true;
        // No exit time and no blend: the state changes as soon as the trigger is seen.
        base.anyStateTransitions = {{"Throw", {{AnimatorConditionMode::If, "Throw"}}, false, 1, 0},
                                    {"Wave", {{AnimatorConditionMode::If, "Wave"}}, false, 1, 0}};
        base.states = {
            {"Idle",
             2.0f,
             true,
             1.0f,
             {{"Walk", {{AnimatorConditionMode::Greater, "Speed", 0.1f}}, false, 1, 0.25f},
              {"Exit", {{AnimatorConditionMode::If, "Leave"}}, false, 1, 0}},
             {},
             {witness}},
            {"Walk", 1.0f, true, 1.0f, {}, {}, {witness}},
            {"Throw",
             0.5f,
             false,
             1.0f,
             {{"Idle", {}, true, 1.0f, 0.0f}},
             {{0.3f, "Throw"}, {0.1f, "Step"}},
             {witness}},
            {"Wave", 0.2f, false, 1.0f, {{"Idle", {}, true, 1.0f, 0.0f}}, {{0.1f, "Unknown"}}, {}},
        };
        controller->layers = {base};
        return controller;
    }

    void BuildCharacter() {
        Build([&] {
            auto& object = CreateObject("Walker");
            animator = &object.AddComponent<engine::Animator>();
            animator->runtimeAnimatorController = MakeController();
            thrower = &object.AddComponent<Thrower>();
        });
        // The first frame enters the default state, so `seen` begins with "enter Idle" in the
        // tests that use this.
        Step();
    }

    engine::Animator* animator = nullptr;
    Thrower* thrower = nullptr;
    std::vector<std::string> seen;
};

// Follows one full round: the trigger is used up on entry, the two events arrive by time although
// listed the other way round, and at the end of its 0.5 seconds Throw goes back to Idle without a
// condition.
TEST_F(ControllerTest, ATriggerPlaysItsStateWhoseEventsCallTheirMethodsInTimeOrderThenItGoesBack) {
    BuildCharacter();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("Sitting"));
    animator->SetTrigger("Throw");
    Step();
    EXPECT_FALSE(animator->IsTriggerSet("Throw"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Throw"));
    // A state answers to its short name and to the name with the layer in front; the full path
    // hash is taken from the longer one.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Throw"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash,
              engine::AnimatorStringToHash("Base Layer.Throw"));
    const auto entered = engine::Time::frameCount();
    RunFor(0.6f);
    // 0.1 s and 0.3 s into the state, at 60 frames a second.
    EXPECT_THAT(thrower->calls, ElementsAre("Step@" + std::to_string(entered + 6),
                                            "Throw@" + std::to_string(entered + 18)));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // With a blend of zero the old state is left before the new one is entered.
    EXPECT_THAT(seen,
                ElementsAre("enter Idle", "exit Idle", "enter Throw", "exit Throw", "enter Idle"));
}

TEST_F(ControllerTest, AnEventNobodyAnswersIsLoggedAndADisabledReceiverHearsNothing) {
    BuildCharacter();
    animator->SetTrigger("Wave");
    RunFor(0.3f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    thrower->SetEnabled(false);
    animator->SetTrigger("Throw");
    RunFor(0.6f);
    EXPECT_TRUE(thrower->calls.empty());
    // One warning came from Wave's event; the disabled receiver adds two more, for both events of
    // Throw.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

// Hears "Stomp" events with their int argument.
class Stomper : public engine::Component, public engine::IAnimationEventReceiver {
public:
    // An event that arrives by name alone is handled as if its argument were 0.
    bool OnAnimationEvent(std::string_view name) override { return OnAnimationEvent(name, 0); }
    bool OnAnimationEvent(std::string_view name, int foot) override {
        if (name != "Stomp") return false;
        feet.push_back(foot);
        return true;
    }
    std::vector<int> feet;
};

// An event's int argument reaches a method that takes one; a receiver without such a method
// answers by the name alone.
TEST_F(AnimatorTest, AnEventCarriesItsIntArgumentToTheReceiversThatTakeOne) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayerDescription base;
    // The second Stomp has no argument and arrives as 0. Throw carries a 7 that Thrower has no
    // method for, so it is delivered by name. No default state is named, yet the single state
    // plays.
    base.states = {{"Burn",
                    1.0f,
                    false,
                    1.0f,
                    {},
                    {{0.2f, "Stomp", 1}, {0.4f, "Stomp"}, {0.6f, "Throw", 7}},
                    {}}};
    controller->layers = {base};
    Stomper* stomper = nullptr;
    Thrower* thrower = nullptr;
    Build([&] {
        auto& object = CreateObject("Feet");
        object.AddComponent<engine::Animator>().runtimeAnimatorController = controller;
        stomper = &object.AddComponent<Stomper>();
        thrower = &object.AddComponent<Thrower>();
    });
    // Past the last event at 0.6 seconds, but still inside the 1 second state, so each event is
    // heard once.
    RunFor(0.8f);
    EXPECT_THAT(stomper->feet, ElementsAre(1, 0));
    EXPECT_EQ(thrower->calls.size(), 1u);
    // Each event found one receiver that took it, so the refusal by the other must not be logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// The fade lasts 0.25 of the source's 2 seconds, so it is still running at 0.4 seconds and over at
// 0.55. Walk starts halfway through and keeps advancing during the blend, which brings it close to
// 1.0 at the end.
TEST_F(ControllerTest, ACrossFadeBlendsForItsShareOfTheSourceAndStartsAtItsOffset) {
    BuildCharacter();
    animator->CrossFade("Walk", 0.25f, 0, 0.5f);  // 0.5 s of the 2 s idle
    EXPECT_TRUE(animator->IsInTransition(0));
    // While blending, the source still counts as the current state and the target as the next one.
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    RunFor(0.4f);
    EXPECT_TRUE(animator->IsInTransition(0));
    RunFor(0.15f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 0.05f);
    // Unlike a change without a blend, the target is entered when the fade starts and the source
    // is left when it ends.
    EXPECT_THAT(seen, ElementsAre("enter Idle", "enter Walk", "exit Idle"));
}

TEST_F(ControllerTest, ConditionsTransitionsTheExitAndPlaybackSpeed) {
    BuildCharacter();
    animator->SetFloat("Speed", 0.5f);
    RunFor(0.6f);  // a quarter of the idle's length
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    // Speed has to go back below the 0.1 threshold first, or Idle would start for Walk again.
    animator->SetFloat("Speed", 0.0f);
    animator->Play("Idle");
    animator->SetTrigger("Leave");
    Step();
    // The exit transition reports the end of the state machine with its layer number, 0, and the
    // layer then starts over in its default state.
    EXPECT_THAT(seen, testing::Contains("machine exit 0"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->Play("Idle", 0, 0.0f);
    // At double speed half a second plays 1 second of the 2 second Idle, which is 0.5 of its
    // length. At speed 0 the position must hold.
    animator->speed = 2.0f;
    RunFor(0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
    animator->speed = 0.0f;
    RunFor(0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
}

// Each of the four calls is refused with one warning: an unknown trigger, a bool set as a float,
// and two unknown states.
TEST_F(ControllerTest, NamesTheControllerDoesNotDeclareAreLoggedAndChangeNothing) {
    BuildCharacter();
    animator->SetTrigger("Jump");
    animator->SetFloat("Sitting", 1.0f);  // declared, but as a bool
    animator->CrossFade("Fly", 0.1f);
    animator->Play("Swim");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
    // Play also takes the hash of the full path, and its last argument places the start halfway
    // through the state.
    animator->Play(engine::AnimatorStringToHash("Base Layer.Throw"), 0, 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Throw");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

// Conditions read the values as they are at each frame, of the controller bound now.
TEST_F(AnimatorTest, ConditionsReadTheCurrentValueOfEachKindOfParameter) {
    // Makes the same controller twice, once with Level as an int and once as a float, to show that
    // conditions follow the kind declared by the controller in use.
    auto controller = [](AnimatorParameterType levelType) {
        auto made = std::make_shared<engine::AnimatorController>();
        made->parameters = {{"Level", levelType},
                            {"Speed", AnimatorParameterType::Float},
                            {"Sitting", AnimatorParameterType::Bool, 1.0f},
                            {"Go", AnimatorParameterType::Trigger}};
        engine::AnimatorLayerDescription base;
        // Builds a transition with a single condition, no exit time and no blend.
        auto to = [](const char* state, AnimatorConditionMode mode, const char* parameter,
                     float threshold = 0.0f) {
            return engine::AnimatorTransition{state, {{mode, parameter, threshold}}, false, 1, 0};
        };
        base.states = {{"Idle",
                        1.0f,
                        true,
                        1.0f,
                        {to("Ghost", AnimatorConditionMode::If, "Missing"),
                         to("Up", AnimatorConditionMode::Greater, "Level", 2.0f),
                         to("Fast", AnimatorConditionMode::Greater, "Speed", 1.0f),
                         to("Down", AnimatorConditionMode::IfNot, "Sitting"),
                         to("Jump", AnimatorConditionMode::If, "Go")}}};
        // The target states have no transitions out, so the animator stays there until the loop
        // plays Idle again.
        for (const char* state : {"Up", "Fast", "Down", "Jump", "Ghost"})
            base.states.push_back({state, 1.0f, true});
        made->layers = {base};
        return made;
    };
    engine::Animator* animator = nullptr;
    Build([&] {
        animator = &CreateObject("Walker").AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller(AnimatorParameterType::Int);
    });
    Step(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // The order matters: the fifth entry swaps in the controller with a float Level, and the last
    // entry relies on it still being there.
    const std::vector<std::pair<std::function<void()>, std::string>> changes = {
        {[&] { animator->SetInteger("Level", 3); }, "Up"},
        {[&] { animator->SetFloat("Speed", 1.5f); }, "Fast"},
        {[&] { animator->SetBool("Sitting", false); }, "Down"},
        {[&] { animator->SetTrigger("Go"); }, "Jump"},
        {[&] { animator->runtimeAnimatorController = controller(AnimatorParameterType::Float); },
         "Idle"},
        {[&] { animator->SetFloat("Level", 2.5f); }, "Up"},
    };
    for (const auto& [change, state] : changes) {
        SCOPED_TRACE(state);
        // Level is reset as both kinds because either controller may be bound; the call of the
        // wrong kind changes nothing.
        animator->SetInteger("Level", 0);
        animator->SetFloat("Level", 0.0f);
        animator->SetFloat("Speed", 0.0f);
        animator->SetBool("Sitting", true);
        animator->Play("Idle");
        // One frame on the reset values keeps the case before from deciding this one.
        Step();
        change();
        Step(2);
        EXPECT_EQ(animator->GetCurrentStateName(), state);
    }
}

// Sets its goals from inside the IK callback, on the Animator of its own object, and notes the
// layer of each call.
class Looker : public engine::Component, public engine::IAnimatorIKReceiver {
public:
    void OnAnimatorIK(int layer) override {
        auto* animator = GetComponent<engine::Animator>();
        animator->SetLookAtWeight(0.8f);
        animator->SetLookAtPosition({0, 1, 2});
        // Above the allowed range on purpose of the check below: the weight reads back as 1.
        animator->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 1.5f);
        layers.push_back(layer);
    }
    std::vector<int> layers;
};

TEST_F(ControllerTest, TheIKPassAsksTheReceiversEveryFrameForItsGoals) {
    BuildCharacter();
    auto& looker = animator->gameObject().AddComponent<Looker>();
    // Two frames give two calls for layer 0, although the receiver was added after the animator
    // had started.
    Step(2);
    EXPECT_THAT(looker.layers, ElementsAre(0, 0));
    EXPECT_FLOAT_EQ(animator->lookAtWeight(), 0.8f);
    EXPECT_EQ(animator->lookAtPosition(), glm::vec3(0, 1, 2));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 1.0f);
}

// The lookup gives null while there is no rig, for a bone that was not set, and after the bone's
// object is destroyed. The rig is found even though it is added after the first lookup, so that
// first null must not be remembered.
TEST_F(AnimatorTest, BonesComeFromTheRigOnTheAnimatorsObject) {
    auto& character = CreateObject("Character");
    auto& hand = CreateObject("hand_l", &character.transform());
    auto& characterAnimator = character.AddComponent<engine::Animator>();
    EXPECT_EQ(characterAnimator.GetBoneTransform(engine::HumanBone::LeftHand), nullptr);
    auto& rig = character.AddComponent<engine::HumanoidRig>();
    rig.SetBone(engine::HumanBone::LeftHand, hand.transform());
    EXPECT_EQ(characterAnimator.GetBoneTransform(engine::HumanBone::LeftHand), &hand.transform());
    EXPECT_EQ(characterAnimator.GetBoneTransform(engine::HumanBone::Head), nullptr);
    // Fixes the number behind the Head member, so inserting a bone before it would fail here.
    EXPECT_EQ(static_cast<int>(engine::HumanBone::Head), 10);
    engine::Destroy(hand);
    Step();
    EXPECT_EQ(characterAnimator.GetBoneTransform(engine::HumanBone::LeftHand), nullptr);
}

}  // namespace
