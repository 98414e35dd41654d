/*
 * Keeps HUD elements over character bones by projecting a world point into the scene camera's
 * viewport and using the result as the element's anchor. One tracker reacts to level-ups: it pops
 * out at the chest, follows it for a while, then eases back to its remembered resting place. The
 * other stays on a chosen bone and is placed again every frame. Both skip placement when the rect
 * or camera is absent.
 */
#include "game/hud/ScreenSpaceCharacterBoneTracker.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"
#include "game/economy/LevelBar.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/StoryBase.h"

#include <algorithm>

namespace game {
namespace {

void PlaceAtAnchor(engine::UIRect& rect, glm::vec2 anchor) {
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // With equal anchors and no offset, the element sits exactly at that fraction of its parent.
    rect.SetAnchors(anchor, anchor);
}

// Puts the element over a world point as the scene camera sees it.
void PlaceOver(engine::UIRect* rect, const engine::Camera* camera, const glm::vec3& world) {
    if (!rect || !camera) return;
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    PlaceAtAnchor(*rect, {viewport.x, viewport.y});
}

}  // namespace

void ScreenSpaceCharacterBoneTracker::OnEnable() {
    AddEvent<&ScreenSpaceCharacterBoneTracker::TrackForAWhile>(EventName::LevelUp);
}

void ScreenSpaceCharacterBoneTracker::OnStart() {
    rectTransform = GetComponent<engine::UIRect>();
    sceneCamera = SceneCamera::main();
    // Must come last, as it reads the rect and camera fetched above.
    SetDefaultViewport();
}

void ScreenSpaceCharacterBoneTracker::SetDefaultViewport() {
    if (!rectTransform || !sceneCamera) return;
    // On a screen-overlay canvas the element's world position is its screen point.
    const glm::vec3 v = sceneCamera->ScreenToViewportPoint(rectTransform->transform().position());
    // The resting place is kept as a viewport fraction, the same unit the tracking writes, so the
    // return can blend between the two directly.
    defaultAnchor = {v.x, v.y};
    PlaceAtAnchor(*rectTransform, defaultAnchor);
}

void ScreenSpaceCharacterBoneTracker::TrackForAWhile(const Payload& characterAnimator) {
    // A level-up right at the start of a level shows no pop-out.
    if (StoryBase::LevelTime() < 1.0f) return;
    auto* animator = characterAnimator.As<engine::Animator*>();
    if (!animator) {
        engine::Log::Info("characterAnimator null");
        return;
    }
    // A character without a chest bone gets no pop-out.
    if (engine::Transform* chest = animator->GetBoneTransform(engine::HumanBone::Chest))
        Track(*chest, kTrackSeconds);
}

void ScreenSpaceCharacterBoneTracker::Track(engine::Transform& targetBone, float duration) {
    StartRoutine(Tracking(&targetBone, duration));
}

engine::Routine ScreenSpaceCharacterBoneTracker::Tracking(engine::Ref<engine::Transform> targetBone,
                                                          float duration) {
    float time = 0.0f;
    // The scale starts from zero on each run, so the element vanishes from its resting place and
    // grows over the chest.
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform(), kPopScale, 0.5f).SetEase(engine::Ease::OutBack, kOvershoot);
    while (time < duration) {
        // If the bone is destroyed while being followed, the element stays where it was and the
        // timing goes on.
        if (targetBone)
            PlaceOver(rectTransform.Get(), sceneCamera.Get(), targetBone->position() + worldOffset);
        time += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
    engine::Tweens::Scale(transform(), 1.0f, 0.25f).SetEase(engine::Ease::InBack, kOvershoot);
    time = 0.0f;
    // The level display is updated as the return begins, not when the level-up event arrives.
    if (auto* levelUI = GetComponent<CharacterLevelUI>()) levelUI->SetUIWithLevelOnly({});
    while (time < kReturnSeconds) {
        if (rectTransform) {
            // Each frame covers the fraction k of the remaining distance: with k = 0.2, a gap of
            // 1.0 becomes 0.8, then 0.64. The clamp makes a very long frame land on the target
            // instead of passing it.
            const float k = std::clamp(kReturnRate * engine::Time::deltaTime(), 0.0f, 1.0f);
            const glm::vec2 a = rectTransform->anchorMin();
            const glm::vec2 next = a + (defaultAnchor - a) * k;
            rectTransform->SetAnchors(next, next);
        }
        time += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
    // The easing only approaches the target, so the last remainder is closed here.
    if (rectTransform) rectTransform->SetAnchors(defaultAnchor, defaultAnchor);
}

void SimpleUIBoneTracker::OnStart() {
    rectTransform = GetComponent<engine::UIRect>();
    // The bone is looked up once. If no character animator exists at this moment, the target stays
    // null and the updates do nothing.
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        targetBoneTransform = animator->GetBoneTransform(targetBone);
}

void SimpleUIBoneTracker::OnUpdate() {
    if (!targetBoneTransform) return;
    // The camera is asked for every frame rather than stored, so a changed main camera is picked
    // up.
    PlaceOver(rectTransform.Get(), SceneCamera::main(),
              targetBoneTransform->position() + worldOffset);
}

}  // namespace game
