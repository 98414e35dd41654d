#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TweenAnimation;

class TweenAnimationTest : public testing_support::EngineFixture {};

// A spin set up in the scene: a play while it runs goes on, a kill leaves the object where it
// stands, a new play starts from there, and switching the object off stops it.
TEST_F(TweenAnimationTest, ASceneSpinPlaysOnceKillsWhereItStandsAndStopsWithItsObject) {
    TweenAnimation* spin = nullptr;
    Build([&] {
        spin = &CreateObject("Paper").AddComponent<TweenAnimation>();
        spin->endValue = {0.0f, 90.0f, 0.0f};
        spin->relative = true;
        spin->ease = engine::Ease::Linear;
        spin->loops = -1;
        spin->loopType = engine::LoopType::Incremental;
    });
    engine::Transform& paper = spin->transform();
    spin->DOPlay();
    RunFor(0.5f);
    spin->DOPlay();
    RunFor(1.0f);
    EXPECT_NEAR(paper.localEulerAngles().y, 135.0f, 0.5f);
    spin->DOKill();
    RunFor(0.5f);
    EXPECT_NEAR(paper.localEulerAngles().y, 135.0f, 0.5f);
    EXPECT_FALSE(spin->IsPlaying());

    spin->DOPlay();
    RunFor(0.5f);
    EXPECT_NEAR(paper.localEulerAngles().y, 180.0f, 0.5f);
    paper.gameObject().SetActive(false);
    EXPECT_FALSE(spin->IsPlaying());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
