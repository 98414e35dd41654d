/*
 * Checks the components that drive an animator or a mesh over time: head and object looks, hand
 * targets, walking speed and blend-shape pulses. The look and hand tests set a target or a switch,
 * step a known number of frames and compare weights and points with the share that should be
 * reached by then. Sixty frames make a second, so a change lasting one second must be half done
 * after 30. Those tests share the fixture's three figures, while the speed and mesh tests build
 * objects of their own.
 */
#include "content/story/MainCharacter.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/story/AlienAutoScaler.h"
#include "game/story/AlienOutfitBlendShapeTween.h"
#include "game/story/AnimationEventSweat.h"
#include "game/story/AnimatorSpeedSetter.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/HandIKTarget.h"
#include "game/story/HeadLookAt.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <memory>

namespace {

using engine::AvatarIKGoal;
using engine::HumanBone;

constexpr float kTolerance = 1e-4f;

// The tolerance holds for each axis separately, not for the distance, and a failure shows which
// axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The main character facing the landlady and a second figure, each with its animator and rig.
class LookAtAndIKTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        content::RegisterCharacterResources();
        Build([&] {
            player = &engine::Instantiate(content::MainCharacterPrefab());
            landlady = &engine::Instantiate(content::LandladyPrefab());
            // The two figures stand four units apart on opposite sides, so a point halfway between
            // their heads cannot be confused with either head.
            landlady->transform().SetPosition({-2.0f, 0.0f, 3.0f});
            other = &engine::Instantiate(content::LandladyPrefab());
            other->transform().SetPosition({2.0f, 0.0f, 3.0f});
        });
        Step();
        // The player's animator is taken from the manager's static accessor rather than from the
        // player object, and only after the first frame has run.
        animator = game::CharacterBlendAnimationManager::CharacterAnimator();
        landladyAnimator = landlady->GetComponentInChildren<engine::Animator>();
        otherAnimator = other->GetComponentInChildren<engine::Animator>();
    }
    // The bone is looked up at each call, so the result is where the head is now, not where it was
    // at set-up.
    static glm::vec3 Head(engine::Animator* of) {
        return of->GetBoneTransform(HumanBone::Head)->position();
    }

    engine::GameObject* player = nullptr;
    engine::GameObject* landlady = nullptr;
    engine::GameObject* other = nullptr;
    engine::Animator* animator = nullptr;
    engine::Animator* landladyAnimator = nullptr;
    engine::Animator* otherAnimator = nullptr;
};

TEST_F(LookAtAndIKTest, ANewHeadTargetIsReachedByGlidingFromTheOldHeadAtFullWeight) {
    auto& look = animator->gameObject().AddComponent<game::HeadLookAt>();
    look.lookAt = landladyAnimator;
    Step(60);  // a second: the weight has risen to its maximum
    EXPECT_NEAR(animator->lookAtWeight(), 1.0f, kTolerance);
    ExpectNear(animator->lookAtPosition(), Head(landladyAnimator));

    look.LookAtTo(otherAnimator);
    // The weight is checked in every frame because a dip in the middle, with a return to 1 by the
    // end, would otherwise go unnoticed.
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        ASSERT_NEAR(animator->lookAtWeight(), 1.0f, kTolerance) << frame;
    }
    // Halfway is checked on a second glide back, from the other head.
    ExpectNear(animator->lookAtPosition(), Head(otherAnimator));
    // This entry takes its target wrapped in a payload, as an event would bring it, and must glide
    // just like LookAtTo.
    look.LookAt(game::Payload(landladyAnimator));
    Step(30);
    ExpectNear(animator->lookAtPosition(), (Head(landladyAnimator) + Head(otherAnimator)) * 0.5f);

    // A payload of the wrong type must raise an error rather than leave the old target in place
    // silently.
    EXPECT_THROW(look.LookAt(game::Payload(7)), game::PayloadCastError);
}

TEST_F(LookAtAndIKTest, SwitchedOffAHeadLookFadesOverItsDurationAndAnObjectLookInHalf) {
    auto& look = animator->gameObject().AddComponent<game::HeadLookAt>();
    look.lookAt = landladyAnimator;
    auto& objectLook = landladyAnimator->gameObject().AddComponent<game::HeadLookAtTransform>();
    objectLook.lookAt = &other->transform();
    Step(60);
    ASSERT_NEAR(landladyAnimator->lookAtWeight(), 1.0f, kTolerance);
    // An object look aims at the transform's own position, not at a head bone.
    ExpectNear(landladyAnimator->lookAtPosition(), other->transform().position());
    const glm::vec3 heldPoint = animator->lookAtPosition();

    look.SetActive(false);
    objectLook.isActive = false;
    // Half a second brings the head look from 1 down to 0.5, while the object look, which takes
    // half the time, is already at 0.
    Step(30);
    EXPECT_NEAR(animator->lookAtWeight(), 0.5f, kTolerance);
    EXPECT_NEAR(landladyAnimator->lookAtWeight(), 0.0f, kTolerance);
    ExpectNear(animator->lookAtPosition(), heldPoint);  // the head turns back from where it was
    Step(30);
    EXPECT_NEAR(animator->lookAtWeight(), 0.0f, kTolerance);

    // An object look glides too, from the old object to the new one, without storing the way.
    objectLook.LookAtTo(&player->transform());
    // The object look is still switched off at this point, yet its aim has to travel: 30 frames
    // bring it halfway between the two objects.
    Step(30);
    ExpectNear(landladyAnimator->lookAtPosition(),
               (other->transform().position() + player->transform().position()) * 0.5f);
}

TEST_F(LookAtAndIKTest, HandsFollowTheirTargetsAndAHandWhoseTargetGoesLetsGoAlone) {
    auto& leftTarget = CreateObject("Cup");
    leftTarget.transform().SetPosition({0.3f, 1.1f, 0.4f});
    leftTarget.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto& rightTarget = CreateObject("Rail");
    rightTarget.transform().SetPosition({-0.3f, 1.0f, 0.4f});
    auto& hands = animator->gameObject().AddComponent<game::HandIKTarget>();
    hands.startWeight = 1.0f;
    hands.SetLeftHand(&leftTarget.transform());
    hands.SetRightHand(&rightTarget.transform());
    // The weight does not jump, even with a startWeight of 1: it is 0.5 after 30 frames and full
    // after 60.
    Step(30);
    EXPECT_NEAR(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.5f, kTolerance);
    Step(30);
    for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        EXPECT_NEAR(animator->GetIKPositionWeight(hand), 1.0f, kTolerance);
        EXPECT_NEAR(animator->GetIKRotationWeight(hand), 1.0f, kTolerance);
    }
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::LeftHand), leftTarget.transform().position());
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::RightHand),
               rightTarget.transform().position());
    // A quaternion and its negative describe the same rotation, so the dot product of equal
    // rotations may be 1 or -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(animator->GetIKRotation(AvatarIKGoal::LeftHand),
                                  leftTarget.transform().rotation())),
                1.0f, kTolerance);

    engine::Destroy(rightTarget);
    Step();  // gone at the end of this frame
    // Letting go takes as long as taking hold: the right hand falls from 1 to 0.5 in these 30
    // frames and to 0 in the next, while the left keeps its full weight.
    Step(30);
    EXPECT_NEAR(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.5f, kTolerance);
    EXPECT_NEAR(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f, kTolerance);
    Step(30);
    EXPECT_NEAR(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f, kTolerance);
    EXPECT_NEAR(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f, kTolerance);
}

TEST_F(LookAtAndIKTest, TheSpeedFedToTheAnimatorSettlesAtTheShareOfTheTopSpeed) {
    auto& walker = CreateObject("Walker");
    auto& walkerAnimator = walker.AddComponent<engine::Animator>();
    walker.AddComponent<game::AnimatorSpeedSetter>();
    // The fed value approaches its goal gradually, so six seconds are given for the remaining
    // difference to drop below the tolerance.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        // This walks 0.35 units a second. Since the expected share is 0.5, the top speed it is
        // measured against comes to 0.7.
        walker.transform().Translate({0.35f / 60.0f, 0.0f, 0.0f});
        Step();
    }
    EXPECT_NEAR(walkerAnimator.GetFloat("Speed"), 0.5f, kTolerance);

    // A frame that takes no time changes nothing, however far the object went.
    engine::Time::SetTimeScale(0.0f);
    const float before = walkerAnimator.GetFloat("Speed");
    // With no time passing, distance divided by time has no usable value, so even a jump of 5
    // units must leave the parameter exactly as it was.
    walker.transform().Translate({5.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(walkerAnimator.GetFloat("Speed"), before);
}

TEST_F(LookAtAndIKTest, TheAlienOutfitSizesItsParentAndPulsesAndASweatEventPulsesOnce) {
    auto& outfit = CreateObject("Alien");
    auto& suit = CreateObject("AlienSuit", &outfit.transform());
    // Switched off before its components are added, so the frame below must leave the parent at
    // scale 1.
    suit.SetActive(false);
    auto& mesh = suit.AddComponent<engine::SkinnedMeshRenderer>();
    mesh.blendShapeWeights = {0.0f};
    auto& scaler = suit.AddComponent<game::AlienAutoScaler>();
    scaler._defaultScale = 1.2f;
    scaler._scaleMultiplier = 1.5f;
    suit.AddComponent<game::AlienOutfitBlendShapeTween>();
    Step();
    EXPECT_EQ(outfit.transform().localScale(), glm::vec3(1.0f));

    suit.SetActive(true);
    // The parent is sized in the moment of activation, without a frame: 1.2 times 1.5 gives 1.8 on
    // every axis.
    EXPECT_EQ(outfit.transform().localScale(), glm::vec3(1.2f * 1.5f));
    // One leg of the pulse lasts a second: up to 100 in the first, back to 0 in the next.
    RunFor(1.0f);
    EXPECT_NEAR(mesh.GetBlendShapeWeight(0), 100.0f, kTolerance);
    RunFor(1.0f);
    EXPECT_NEAR(mesh.GetBlendShapeWeight(0), 0.0f, kTolerance);
    // This stops halfway up the next rise, where a pulse that kept running while switched off
    // would visibly change the value.
    RunFor(0.5f);
    suit.SetActive(false);
    const float frozen = mesh.GetBlendShapeWeight(0);
    RunFor(0.5f);
    EXPECT_EQ(mesh.GetBlendShapeWeight(0), frozen);
    suit.SetActive(true);  // back on, it starts from 0 again
    // Had the pulse gone on from the frozen value, it would now be at the top; matching the
    // earlier halfway value shows that it began again at 0.
    RunFor(0.5f);
    EXPECT_NEAR(mesh.GetBlendShapeWeight(0), frozen, kTolerance);  // the same ease, half a leg in

    // The sweat pulse, fired by the animation event of a state.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Sweaty";
    // The event time is in seconds: it fires 0.5 into a state 2 seconds long, so the loop would
    // not fire it again until 2.5.
    controller->layers.push_back(
        {.states = {
             {.name = "WipeBrow", .length = 2.0f, .loop = true, .events = {{0.5f, "Sweat"}}}}});
    auto& character = CreateObject("Sweaty");
    auto& sweatMesh =
        CreateObject("Sweat", &character.transform()).AddComponent<engine::SkinnedMeshRenderer>();
    sweatMesh.blendShapeWeights = {0.0f};
    sweatMesh.gameObject().SetActive(false);
    character.AddComponent<game::AnimationEventSweat>()._sweat = &sweatMesh;
    character.AddComponent<engine::Animator>().runtimeAnimatorController = controller;
    // The extra frame makes sure the event time is passed, as summed frame times can fall just
    // short of 0.5.
    RunFor(0.5f + 1.0f / 60.0f);
    EXPECT_TRUE(sweatMesh.gameObject().activeSelf());
    RunFor(0.25f);
    EXPECT_GT(sweatMesh.GetBlendShapeWeight(0), 0.0f);
    // Now about 0.55 seconds into the pulse, which ends at its peak: the mesh is switched off with
    // the weight left at 100, not brought back to 0.
    RunFor(0.3f);
    EXPECT_NEAR(sweatMesh.GetBlendShapeWeight(0), 100.0f, kTolerance);
    EXPECT_FALSE(sweatMesh.gameObject().activeSelf());
}

}  // namespace
