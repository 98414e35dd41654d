#include "engine/animation/Animator.h"

#include "tests/support/EngineFixture.h"

namespace {

using AnimatorTest = testing_support::EngineFixture;

TEST_F(AnimatorTest, ParametersKeepWhatWasSetAndReadZeroOtherwise) {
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
}

}  // namespace
