/*
 * Checks two components that hold HUD elements over a character's bones by moving their viewport
 * anchors. The fixture builds the character scene, hangs a level badge and a head label on a
 * canvas, and runs one frame before it looks up the badge's rect and the animator. A LevelUp event
 * carrying that animator sends the badge to the chest, and elapsed time brings it home; the label
 * follows its bone without an event. Expected places are worked out afresh from the scene camera
 * and the live bone.
 */
#include "content/ui/UiElements.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/LevelBar.h"
#include "game/hud/ScreenSpaceCharacterBoneTracker.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/story/CharacterFixture.h"

namespace {

using engine::HumanBone;
using game::CharacterBlendAnimationManager;
using game::EventName;

constexpr glm::vec2 kBadgeAt{160, 1650};
constexpr glm::vec3 kChestOffset{0.0f, 0.3f, 0.0f};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The HUD's level badge over the level scene's character.
class BoneTrackersTest : public story_tests::CharacterSceneFixture {
protected:
    void SetUp() override {
        BuildCharacterScene();
        Build([&] {
            auto& hud = CreateObject("HUD").AddComponent<engine::Canvas>();
            badgeText =
                &content::AddText(hud.transform(), "CharacterLevelText", kBadgeAt, {240, 70}, "");
            badgeText->gameObject().AddComponent<game::CharacterLevelUI>()._levelText = badgeText;
            tracker =
                &badgeText->gameObject().AddComponent<game::ScreenSpaceCharacterBoneTracker>();
            tracker->worldOffset = kChestOffset;
            headLabel = &content::AddElement(hud.transform(), "HeadLabel", {0, 0}, {50, 50})
                             .gameObject()
                             .AddComponent<game::SimpleUIBoneTracker>();
            headLabel->worldOffset = {0.0f, 0.5f, 0.0f};
        });
        Step();
        badge = badgeText->GetComponent<engine::UIRect>();
        animator = CharacterBlendAnimationManager::CharacterAnimator();
    }
    // Adds the offset in world space before projecting, and drops the depth. It reads the bone
    // where it is now, so call it after the Step that lets a tracker catch up with a moved
    // character.
    glm::vec2 ViewportOf(HumanBone bone, glm::vec3 offset) const {
        const glm::vec3 v = sceneCamera->WorldToViewportPoint(
            animator->GetBoneTransform(bone)->position() + offset);
        return {v.x, v.y};
    }
    // The layout point as a fraction of the 1080 by 1920 canvas: (160/1080, 1650/1920), about
    // (0.148, 0.859).
    static glm::vec2 Resting() { return kBadgeAt / glm::vec2(1080, 1920); }
    void LevelUp(game::Payload payload) { game::Events::InvokeEvent(EventName::LevelUp, payload); }

    engine::Text* badgeText = nullptr;
    engine::UIRect* badge = nullptr;
    game::ScreenSpaceCharacterBoneTracker* tracker = nullptr;
    game::SimpleUIBoneTracker* headLabel = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(BoneTrackersTest, TheBadgeRestsWhereTheLayoutPutItAndIgnoresAnEarlyOrEmptyLevelUp) {
    EXPECT_EQ(badge->anchorMin(), Resting());
    EXPECT_EQ(badge->anchorMax(), Resting());
    EXPECT_EQ(badge->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(badge->transform().position(), glm::vec3(kBadgeAt, 0.0f));

    // Sent half a second in, the level-up is ignored; the next test waits a full second and its
    // level-up is taken.
    RunFor(0.5f);
    LevelUp(animator);
    RunFor(1.0f);
    EXPECT_EQ(badge->anchorMin(), Resting());
    EXPECT_EQ(badge->transform().localScale(), glm::vec3(1.0f));

    // An empty payload and one holding a null Animator are both refused with the same log line.
    // The log is cleared every round so that the second cannot pass on the first one's message,
    // and by now the early period is over, so the payload is what stops the badge.
    for (game::Payload none :
         {game::Payload{}, game::Payload(static_cast<engine::Animator*>(nullptr))}) {
        log.Clear();
        LevelUp(none);
        EXPECT_TRUE(log.Contains("characterAnimator null"));
        RunFor(0.5f);
        EXPECT_EQ(badge->anchorMin(), Resting());
    }
}

TEST_F(BoneTrackersTest, ALevelUpPopsTheBadgeOverTheChestForThreeSecondsThenGlidesItHome) {
    RunFor(1.0f);
    LevelUp(animator);
    Step();
    EXPECT_LT(badge->transform().localScale().x, 1.0f);  // it grows from nothing
    ExpectNear(badge->anchorMin(), ViewportOf(HumanBone::Chest, kChestOffset));
    ExpectNear(badge->anchorMax(), ViewportOf(HumanBone::Chest, kChestOffset));

    // The character walks; the badge keeps over the chest.
    RunFor(0.5f);
    player->transform().SetPosition({1.0f, 0.0f, 0.0f});
    Step();
    ExpectNear(badge->anchorMin(), ViewportOf(HumanBone::Chest, kChestOffset));
    EXPECT_NEAR(badge->transform().localScale().x, 1.5f, 1e-4f);
    // Kept to prove that the text shown during the pop gives way to the plain "LV" and number.
    const std::string levelWithName = badgeText->text;

    RunFor(2.5f);  // the three seconds are over; it shrinks and heads home
    EXPECT_EQ(badgeText->text,
              "LV " + std::to_string(game::CharacterLevelManager::CurrentCharacterLevel()));
    EXPECT_NE(badgeText->text, levelWithName);
    // Shortly into the glide the badge need only be nearer home than the chest is, which leaves
    // the easing curve free.
    RunFor(0.2f);
    const glm::vec2 onTheWay = badge->anchorMin();
    EXPECT_LT(glm::distance(onTheWay, Resting()),
              glm::distance(ViewportOf(HumanBone::Chest, kChestOffset), Resting()));

    RunFor(1.4f);
    // Compared exactly: the glide must end on the resting anchors themselves, not merely close to
    // them.
    EXPECT_EQ(badge->anchorMin(), Resting());
    EXPECT_EQ(badge->anchorMax(), Resting());
    EXPECT_EQ(badge->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(BoneTrackersTest, ASimpleTrackerKeepsItsElementOverItsBoneEveryFrame) {
    // No Step is needed here, since the frame run in SetUp has already placed the label.
    ExpectNear(headLabel->GetComponent<engine::UIRect>()->anchorMin(),
               ViewportOf(HumanBone::Head, {0.0f, 0.5f, 0.0f}));
    player->transform().SetPosition({-1.0f, 0.0f, 2.0f});
    Step();
    const auto* rect = headLabel->GetComponent<engine::UIRect>();
    ExpectNear(rect->anchorMin(), ViewportOf(HumanBone::Head, {0.0f, 0.5f, 0.0f}));
    ExpectNear(rect->anchorMax(), ViewportOf(HumanBone::Head, {0.0f, 0.5f, 0.0f}));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0.0f));
}

}  // namespace
