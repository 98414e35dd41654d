/*
 * The first two seconds of chapter one's street are played as shipped, then its character scripts
 * are checked in one run: the shadow, the queue's animations, the face pulled on a tap and the
 * level badge. The tap and badge parts are driven by events raised on the bus, and each reads its
 * starting state or starts its recorder before raising them.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/rendering/Projector.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/UIRect.h"
#include "game/framework/Events.h"
#include "game/framework/FastShadow.h"
#include "game/hud/ScreenSpaceCharacterBoneTracker.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/FaceActivity.h"
#include "game/story/RandomAnimationStart.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <set>
#include <string>

namespace {

using game::EventName;
using shell_tests::Object;

class Chapter1CharacterScriptsTest : public shell_tests::GameRun {
protected:
    void PlayToChapter() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        ASSERT_EQ(shell_tests::ActiveScene(), "Level01_RestaurantEntrance");
    }
    shell_tests::LevelBeginWatch watch;
};

TEST_F(Chapter1CharacterScriptsTest, TheStreetHasTheBlobShadowTheQueueAndThePoppingLevelBadge) {
    PlayToChapter();
    RunFor(2.0f);
    auto* shadow = engine::FindObjectOfType<game::FastShadow>();
    ASSERT_NE(shadow, nullptr);
    const engine::Transform& player = Object("Player").transform();
    // Only the distance is fixed here; the projector check after it shows that the shadow is aimed
    // so that it reaches the player.
    EXPECT_NEAR(glm::distance(shadow->transform().position(), player.position()), 20.0f, 1e-3f);
    EXPECT_TRUE(shadow->GetComponent<engine::Projector>()->Covers(player.position(), 0));

    // The set merges equal names, so a size above one means at least two people in the queue are
    // in different states.
    std::set<std::string> queueStates;
    for (auto* person : engine::FindObjectsOfType<game::RandomAnimationStart>(true))
        queueStates.insert(person->GetComponent<engine::Animator>()->GetCurrentStateName());
    EXPECT_GT(queueStates.size(), 1u);

    // Taps with the stats window open pull a face other than the begging one.
    testing_support::BusRecorder faces({EventName::FaceEmoteChange});
    game::Events::InvokeEvent(EventName::StatsWindowShown);
    engine::Input::Press(0, {540.0f, 1100.0f});
    Step();
    engine::Input::Release(0);
    Step();
    ASSERT_EQ(faces.Count(EventName::FaceEmoteChange), 1);
    // The comparison leans on the order of the enum: ConfusedSoft and the values after it count as
    // faces other than the begging one.
    EXPECT_GE(faces.Last(EventName::FaceEmoteChange).As<game::FaceActivity>(),
              game::FaceActivity::ConfusedSoft);
    game::Events::InvokeEvent(EventName::StatsWindowHidden);

    auto& badge = *Object("CharacterLevelText").GetComponent<engine::UIRect>();
    // A copy, taken before the level-up moves the badge.
    const glm::vec2 resting = badge.anchorMin();
    game::Events::InvokeEvent(EventName::LevelUp,
                              game::CharacterBlendAnimationManager::CharacterAnimator());
    RunFor(1.0f);
    EXPECT_GT(glm::distance(badge.anchorMin(), resting), 0.05f);
    RunFor(4.0f);
    // Compared exactly, so the animation has to end by restoring the resting anchor and not merely
    // close to it.
    EXPECT_EQ(badge.anchorMin(), resting);
    EXPECT_EQ(badge.transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
