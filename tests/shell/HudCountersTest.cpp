/*
 * Checks that the HUD's counters, energy icon, experience bar and floating "+exp" labels follow
 * the game's state. The tests change that state through GameLoop, CharacterLevelManager or an
 * event, then read the texts, fill amounts and positions from the scene's objects. Some displays
 * must be right at once, while others move over time, so the tests run the game for set spans and
 * look just before and just after a change is due. The label tests use the shipped first chapter,
 * since they need a character that can be tapped, and also follow labels into and out of their
 * pool.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/BegController.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/framework/Events.h"
#include "game/hud/ExpUITracker.h"
#include "game/shell/GameLoop.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/shell/HudRun.h"

#include <gtest/gtest.h>

namespace {

using game::CharacterLevelManager;
using game::EventName;
using game::GameLoop;
using shell_tests::Object;

class HudCountersTest : public shell_tests::HudRun {
protected:
    // Returns a copy, so the result stays as it was when the label is redrawn later.
    static std::string TextOf(std::string_view name) {
        return Object(name).GetComponent<engine::Text>()->text;
    }
};

TEST_F(HudCountersTest, CountersRedrawOnTheirEvents) {
    Play();
    EXPECT_EQ(TextOf("HudLevelText"), "LEVEL 1");
    EXPECT_EQ(TextOf("DayText"), "DAY " + std::to_string(GameLoop::Day()));
    EXPECT_EQ(TextOf("CharacterLevelText"),
              "LV " + std::to_string(CharacterLevelManager::CurrentCharacterLevel()));

    GameLoop::AddDiamond(12, true);
    // Read with no frame in between: the counter has to be redrawn within the call that changes
    // the diamonds.
    EXPECT_EQ(TextOf("DiamondText"), std::to_string(GameLoop::Diamond()));
    GameLoop::SpendDiamond(5, true);
    EXPECT_EQ(TextOf("DiamondText"), std::to_string(GameLoop::Diamond()));

    const int level = CharacterLevelManager::CurrentCharacterLevel() + 1;
    CharacterLevelManager::SetCurrentCharacterLevel(level);
    // The event carries the new level. After it the label shows the level's name straight after
    // the number, which the starting label does not have.
    game::Events::InvokeEvent(EventName::LevelUp, level);
    EXPECT_EQ(TextOf("CharacterLevelText"),
              "LV " + std::to_string(level) + CharacterLevelManager::GetLevelName(level));

    // The next level's scene begins with the new level and day.
    const int day = GameLoop::Day();
    // The day is read before these calls so that it can be compared with the one after them. The
    // level must end before the load for the new scene to begin as level 2.
    GameLoop::LevelEnd();
    GameLoop::NextDay();
    GameLoop::LoadLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    Step();
    EXPECT_EQ(TextOf("HudLevelText"), "LEVEL 2");
    EXPECT_EQ(TextOf("DayText"), "DAY " + std::to_string(day + 1));
}

TEST_F(HudCountersTest, EnergyShowsWholeUnitsAndPulsesOnlyWhenTheFractionGrows) {
    Play();
    engine::Transform& number = Object("EnergyNumber").transform();
    auto* icon = Object("EnergyIcon").GetComponent<engine::Image>();
    GameLoop::SetEnergy(0.995f);
    // Adding nothing still redraws the counter. The text drops the fraction, so 0.995 reads "0"
    // and is not rounded up to "1", while the icon is filled to 0.995.
    GameLoop::AddEnergy(0.0f, true);
    EXPECT_EQ(TextOf("EnergyNumber"), "0");
    EXPECT_NEAR(icon->fillAmount(), 0.995f, 1e-4f);
    // Lets a pulse started by the lines above run out, so that the tween check below speaks for
    // the spending alone.
    RunFor(0.5f);

    // Two spends of 0.01 take 0.995 to 0.975; the fraction shrinks, so the number must not pulse.
    GameLoop::SpendEnergy(0.01f, true);
    GameLoop::SpendEnergy(0.01f, true);
    EXPECT_NEAR(icon->fillAmount(), 0.975f, 1e-4f);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenTarget::Of(number)));

    GameLoop::SetEnergy(2.5f);
    // 2.5 less 0.25 leaves 2.25, a fraction of 0.25 and again a smaller one. The refill then gives
    // 2.75: the text still reads "2", but the fraction has grown to 0.75 and the number pulses.
    GameLoop::SpendEnergy(0.25f, true);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenTarget::Of(number)));
    GameLoop::AddEnergy(0.5f, true);  // a refill
    EXPECT_EQ(TextOf("EnergyNumber"), "2");
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenTarget::Of(number)));
}

TEST_F(HudCountersTest, ExperienceBarFollowsATapOneSecondLater) {
    Play();
    CharacterLevelManager::SetCurrentCharacterLevel(1);
    CharacterLevelManager::SetCurrentCharacterExperience(75);
    game::Events::InvokeEvent(EventName::ManualCharExp);
    // Read after the event, so the expected values include whatever experience the event itself
    // brought.
    const int exp = CharacterLevelManager::CurrentCharacterExperience();
    const int required = CharacterLevelManager::GetRequiredExperince();
    auto* fill = Object("ExpBarFill").GetComponent<engine::Image>();
    const float before = fill->fillAmount();
    // At 0.9 seconds the bar must not have moved; 0.15 more makes 1.05, just past the one-second
    // delay.
    RunFor(0.9f);
    EXPECT_EQ(fill->fillAmount(), before);
    RunFor(0.15f);
    EXPECT_EQ(TextOf("ExpBarProgress"), std::to_string(exp) + "/" + std::to_string(required));
    // Both sides are cast because dividing the integers would cut a partly filled bar down to 0.
    const float f = static_cast<float>(exp) / static_cast<float>(required);
    EXPECT_NEAR(fill->fillAmount(), f, 1e-5f);
    const glm::vec3 min = Object("ExpBarMin").transform().position();
    const glm::vec3 max = Object("ExpBarMax").transform().position();
    const glm::vec3 marker = Object("ExpBarMarker").transform().position();
    // The marker sits on the straight line between the bar's two ends, at the same fraction as the
    // fill.
    EXPECT_NEAR(glm::distance(marker, glm::mix(min, max, f)), 0.0f, 1e-3f);
}

// Chapter one as it ships: the character begs, and its taps pop "+exp" labels at its head.
class ExpLabelsTest : public shell_tests::GameRun {
protected:
    // Labels that have finished stay in the scene as inactive children waiting for reuse, so the
    // active flag decides which ones count as shown.
    static std::vector<engine::GameObject*> Shown() {
        std::vector<engine::GameObject*> shown;
        for (engine::GameObject* label : shell_tests::LiveChildren("ExpLabels", "ExpLabel"))
            if (label->activeSelf()) shown.push_back(label);
        return shown;
    }
    static engine::Animator* Character() {
        return game::CharacterBlendAnimationManager::CharacterAnimator();
    }
    // A short touch on the character, as a player begs.
    void TapToBeg() {
        // The press and the release need a frame between them to be seen as a touch. The release
        // is taken up by the caller's next Step().
        engine::Input::Press(0, shell_tests::BeggarOnScreen());
        Step();
        engine::Input::Release(0);
    }

    shell_tests::LevelBeginWatch watch;
};

TEST_F(ExpLabelsTest, ABegTapPopsALabelAtTheHeadThatGlidesToTheBarAndIsReused) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    game::Events::InvokeEvent(EventName::BegTap, Character());  // the chapter's first second
    EXPECT_TRUE(Shown().empty());
    game::Events::InvokeEvent(EventName::BegTap);
    // Labels are held back while the chapter's story is going on, so the test waits for its end,
    // for 15 seconds at most.
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));
    log.Clear();
    // Sent without a character there is no head to place a label at: the tracker logs this and
    // shows nothing.
    game::Events::InvokeEvent(EventName::ManualCharExp);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "characterAnimator null"));
    EXPECT_TRUE(Shown().empty());

    TapToBeg();
    Step();
    const auto labels = Shown();
    ASSERT_EQ(labels.size(), 1u);
    // The reference may be kept past the glide because the label is switched off and pooled, not
    // destroyed.
    engine::GameObject& label = *labels.front();
    auto& tracker = *engine::FindObjectOfType<game::ExpUITracker>();
    const glm::vec3 head =
        Character()->GetBoneTransform(engine::HumanBone::Head)->position() + tracker.worldOffset;
    // The head's world position plus the tracker's offset is projected to viewport coordinates,
    // which can be compared directly with the label's anchor.
    const glm::vec2 atHead(game::SceneCamera::main()->WorldToViewportPoint(head));
    EXPECT_NEAR(glm::distance(label.GetComponent<engine::UIRect>()->anchorMin(), atHead), 0.0f,
                1e-4f);
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, "+exp");

    // 0.15 seconds at the head and 1 second of gliding make 1.15; the last 0.05 is margin.
    RunFor(0.15f + 1.0f + 0.05f);  // follows the head, then glides to the bar
    EXPECT_TRUE(Shown().empty());
    EXPECT_NEAR(
        glm::distance(label.GetComponent<engine::UIRect>()->anchorMin(), tracker.defaultAnchor()),
        0.0f, 1e-4f);
    EXPECT_EQ(tracker.PooledCount(), 1);

    TapToBeg();  // the pooled label serves again; a second at once takes a new one
    Step();
    TapToBeg();
    Step();
    // The first tap takes the one pooled label, bringing the pool from 1 to 0. The second comes
    // while that label is still in flight, so another is created and two are live.
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(shell_tests::CountLive("ExpLabels", "ExpLabel"), 2);
    EXPECT_EQ(tracker.PooledCount(), 0);
}

}  // namespace
