/*
 * Shows a label at a character's head for each incoming event that carries an animator. A label is
 * taken from the pool or instantiated, follows the head bone for a short time, then glides to the
 * template's place while it fades and shrinks. The end of the glide deactivates it and puts it
 * back in the pool. Positions are handled as viewport fractions set on both anchors, which lets
 * the follow phase and the glide share one coordinate.
 */
#include "game/hud/ExpUITracker.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/shell/SceneCamera.h"
#include "game/story/StoryBase.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kPopTime = 0.2f;
constexpr float kTextInTime = 0.1f;
constexpr float kGlideTime = 1.0f;
constexpr float kTextOutTime = 0.85f;
constexpr float kShrinkDelay = 0.2f;
constexpr float kShrinkTime = 0.8f;
constexpr float kShrunkScale = 0.4f;

// With both anchors on one point and no offset, the anchor alone decides the place, so moving the
// label only means changing its anchors.
void AnchorAt(engine::UIRect& rect, glm::vec2 anchor) {
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

void ExpUITracker::OnEnable() {
    AddEvent<&ExpUITracker::TrackForAWhile>(EventName::BegTap);
    AddEvent<&ExpUITracker::TrackForAWhile>(EventName::ManualCharExp);
}

void ExpUITracker::OnStart() {
    sceneCamera_ = SceneCamera::main();
}

void ExpUITracker::TrackForAWhile(const Payload& characterAnimator) {
    // No labels while a chapter's first second sets the scene up.
    if (StoryBase::LevelTime() < 1.0f) return;
    auto* animator = characterAnimator.As<engine::Animator*>();
    if (!animator) {
        engine::Log::Info("characterAnimator null");
        return;
    }
    engine::Transform* head = animator->GetBoneTransform(engine::HumanBone::Head);
    if (!head) return;
    engine::GameObject* label = TakeLabel();
    if (!label) return;
    // Recomputed for each label, so the end point follows the template's current screen position.
    PlaceDefaultAnchor();
    label->SetActive(true);
    Track(*label, *head, kFollowSeconds);
}

engine::GameObject* ExpUITracker::TakeLabel() {
    // Labels destroyed while pooled leave empty references; they go first so that the front entry
    // is usable.
    std::erase_if(pool_, [](const engine::Ref<engine::GameObject>& label) { return !label; });
    if (!pool_.empty()) {
        engine::GameObject* label = pool_.front().Get();
        // A label in flight is not in the pool, so a second event cannot take it until its glide
        // completes.
        pool_.erase(pool_.begin());
        return label;
    }
    if (!expObject || !expObjectCopy) return nullptr;
    return &engine::Instantiate(expObjectCopy, expObject->transform().parent());
}

// The template's screen place, as a viewport point of the scene camera, is where labels end.
void ExpUITracker::PlaceDefaultAnchor() {
    // Without a template or camera the previous anchor is kept, which is zero at first.
    if (!expObject || !sceneCamera_) return;
    const glm::vec3 v = sceneCamera_->ScreenToViewportPoint(expObject->transform().position());
    defaultAnchor_ = {v.x, v.y};
    if (auto* rect = expObject->GetComponent<engine::UIRect>()) AnchorAt(*rect, defaultAnchor_);
}

void ExpUITracker::Track(engine::GameObject& label, engine::Transform& bone, float duration) {
    StartRoutine(Tracking(&label, &bone, duration));
}

engine::Routine ExpUITracker::Tracking(engine::Ref<engine::GameObject> label,
                                       engine::Ref<engine::Transform> bone, float duration) {
    engine::Transform& t = label->transform();
    // Old tweens on a reused label would fight the new pop, so they are killed before the scale is
    // reset.
    engine::Tweens::Kill(engine::TweenTarget::Of(t));
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
    engine::Ref<engine::Text> text(label->GetComponent<engine::Text>());
    if (text) {
        engine::Tweens::Kill(engine::TweenTarget::Of(*text));
        text->color.a = 0.0f;
        engine::Tweens::Fade(*text, 1.0f, kTextInTime);
    }
    engine::Ref<engine::UIRect> rect(label->GetComponent<engine::UIRect>());
    for (float time = 0.0f; time < duration; time += engine::Time::deltaTime()) {
        // The label may be destroyed between frames, so it is tested after every resume.
        if (!label) co_return;
        if (rect && bone && sceneCamera_) {
            const glm::vec3 v = sceneCamera_->WorldToViewportPoint(bone->position() + worldOffset);
            AnchorAt(*rect, {v.x, v.y});
        }
        co_await engine::NextFrame{};
    }
    if (!label || !rect) co_return;
    // The three tweens start together: the fade ends at 0.85 s, the shrink at 0.2 + 0.8 = 1.0 s
    // and the glide at 1.0 s. The label is thus invisible before it is switched off.
    if (text) engine::Tweens::Fade(*text, 0.0f, kTextOutTime).SetEase(engine::Ease::InSine);
    engine::Tweens::Scale(label->transform(), kShrunkScale, kShrinkTime)
        .SetDelay(kShrinkDelay)
        .SetEase(engine::Ease::InSine);
    engine::UIRect* moving = rect.Get();
    engine::Tween::To(
        engine::TweenTarget::Of(*moving), [moving] { return moving->anchorMin(); },
        [moving](const glm::vec2& anchor) { moving->SetAnchors(anchor, anchor); }, defaultAnchor_,
        kGlideTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self = engine::Ref<ExpUITracker>(this), label] {
            if (!label) return;
            label->SetActive(false);
            // The label outlives the tracker's interest if the tracker is gone; then it is only
            // deactivated.
            if (self) self->pool_.push_back(label);
        });
}

}  // namespace game
