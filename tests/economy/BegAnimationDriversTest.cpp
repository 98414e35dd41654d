#include "content/economy/Board.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/economy/BegAnimationDrivers.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/support/EngineFixture.h"

#include <cmath>

namespace {

using game::BegController;
using game::EventName;

// The beggar as the level scenes build it, with begging let go and the meter filled a little.
class BegAnimationDriversTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Build([&] { beg = &content::BuildBeggar({2.0f, 0.0f, 0.0f}); });
        Step();
        character = game::CharacterBlendAnimationManager::CharacterAnimator();
        BegController::SetIsStoryOngoing(false);
        Step();
        for (int i = 0; i < 4; ++i) Tap();
        Step();
    }
    // A press and a lift with no frame between: one begging tap.
    static void Tap() {
        game::Events::InvokeEvent(EventName::TouchBegin, 0);
        game::Events::InvokeEvent(EventName::TouchEnd, 0);
    }
    float CharacterTime() const { return character->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    BegController* beg = nullptr;
    engine::Animator* character = nullptr;
};

TEST_F(BegAnimationDriversTest, TheSignFlapsUpAndBackWithinEachLoopOfTheCharacter) {
    ASSERT_TRUE(beg->begObject->activeSelf());  // shown while the character begs
    auto& sign = *beg->begObject->GetComponent<engine::SkinnedMeshRenderer>();
    float highest = 0.0f;
    float lowestAfterPeak = 100.0f;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame % 10 == 0) Tap();       // the character keeps begging, so the sign stays out
        const float t = CharacterTime();  // what the frame's update reads
        Step();
        float p = t - std::trunc(t);
        if (p > 0.5f) p = 1.0f - p;
        EXPECT_NEAR(sign.GetBlendShapeWeight(0), p * 100.0f, 1e-3f) << "frame " << frame;
        highest = std::max(highest, sign.GetBlendShapeWeight(0));
        if (highest > 49.0f)
            lowestAfterPeak = std::min(lowestAfterPeak, sign.GetBlendShapeWeight(0));
    }
    EXPECT_GT(highest, 49.0f);
    EXPECT_LE(highest, 50.0f);
    EXPECT_LT(lowestAfterPeak, 40.0f);  // and back down within the loop
}

TEST_F(BegAnimationDriversTest, ADogStartsInStepWithTheCharacterAndMirrorsTheBegging) {
    RunFor(0.4f);
    engine::GameObject& dog = *beg->lv4Dog;
    auto& dogAnimator = *dog.GetComponent<engine::Animator>();
    const float characterTime = CharacterTime();
    dog.SetActive(true);  // as its beg level shows it
    const auto idle = dogAnimator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(idle.IsName("idle"));
    EXPECT_NEAR(idle.normalizedTime, characterTime, 1e-4f);

    Step();
    EXPECT_LT(BegController::CurrentBegRate(), 0.0f);
    EXPECT_EQ(dogAnimator.GetFloat("Happiness"), BegController::CurrentBegRate());
    BegController::SetIsStoryOngoing(true);
    Step(2);
    EXPECT_EQ(dogAnimator.GetFloat("Happiness"), 1.0f);  // still while begging is blocked
}

}  // namespace
