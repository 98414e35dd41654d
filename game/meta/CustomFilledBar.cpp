/*
 * Moves a fill amount between 0 and 1 on each update, up or down by a flag the trigger callbacks
 * set, and calls the stored action on reaching 1. The blocked flag ties the rest together: while
 * it is set, OnUpdate does nothing. Filling up or clicking an activity sets it, and a stopped
 * mini-game or the end of the completion blink clears it.
 */
#include "game/meta/CustomFilledBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

void CustomFilledBar::Initialize(std::function<void()> action) {
    _onFilledBarFilled = std::move(action);
    _isInitialized = true;
}

void CustomFilledBar::OnEnable() {
    engine::PhysicsStep::Require();
    AddEvent<&CustomFilledBar::OnClickableObjectClicked>(EventName::ClickableObjectClicked);
    AddEvent<&CustomFilledBar::OnMiniGameStopped>(EventName::MiniGameStopped);
}

void CustomFilledBar::OnDisable() {
    KillBarTweens();
}

void CustomFilledBar::OnDestroy() {
    KillBarTweens();
}

void CustomFilledBar::KillBarTweens() {
    if (_filledBar) engine::Tweens::Kill(engine::TweenTarget::Of(*_filledBar));
}

void CustomFilledBar::OnUpdate() {
    if (_isFilledBarBlocked || !_filledBar) return;
    const float dt = engine::Time::deltaTime();
    // At a _fillSpeed of 0.5 an empty bar fills in 2 seconds, and a full one drains at 2.5 per
    // second, in 0.4 seconds.
    const float change = _isPlayerInCircle ? dt * _fillSpeed : -kDrainFactor * _fillSpeed * dt;
    _filledBar->SetFillAmount(std::clamp(_filledBar->fillAmount() + change, 0.0f, 1.0f));
    if (_filledBar->fillAmount() != 1.0f) return;
    // Blocked before the action runs, so the action fires once per fill and may itself lift the
    // block.
    _isFilledBarBlocked = true;
    if (_onFilledBarFilled) _onFilledBarFilled();
}

void CustomFilledBar::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) _isPlayerInCircle = true;
}

void CustomFilledBar::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    _isPlayerInCircle = false;
    // OnUpdate does not drain a blocked bar, so leaving has to empty it here.
    if (_isFilledBarBlocked && _filledBar) _filledBar->SetFillAmount(0.0f);
}

void CustomFilledBar::OnClickableObjectClicked(ClickableObjects*) {
    if (_filledBar) _filledBar->SetFillAmount(0.0f);
    // With presence cleared, the bar waits for a new trigger enter even after the block is lifted.
    _isPlayerInCircle = false;
    _isFilledBarBlocked = true;
}

void CustomFilledBar::OnMiniGameStopped(ClickableObjects*) {
    _isFilledBarBlocked = false;
}

void CustomFilledBar::SetFilledBarColor(const glm::vec4& color) {
    _tweenDoColor.Kill();
    if (!_filledBar) {
        engine::Log::Warning("fillbar is null custom");
        return;
    }
    _tweenDoColor = engine::Tweens::Color(*_filledBar, color, kColorTime);
}

void CustomFilledBar::SetFilledBarCanvasAlpha(float alpha) {
    _tweenDoAlpha.Kill();
    if (_canvasGroupOfFilledBar)
        _tweenDoAlpha = engine::Tweens::Fade(*_canvasGroupOfFilledBar, alpha, kColorTime);
}

void CustomFilledBar::PlayFilledBarOnCompleteAnimation() {
    if (!_filledBar) return;
    _isPlayerInCircle = !_willFilledBarBeBlockedAfterCompleted;
    engine::Image* bar = _filledBar.Get();
    bar->color.a = 1.0f;
    engine::Ref<CustomFilledBar> self(this);
    // Five yoyo loops of a fifth of the duration each, 0.1 seconds for 0.5. An odd count ends at
    // alpha 0, which is why completion restores alpha to 1.
    engine::Tweens::Fade(*bar, 0.0f, _onCompleteAnimationDuration / 5.0f)
        .SetLoops(5, engine::LoopType::Yoyo)
        .OnComplete([self, bar = engine::Ref<engine::Image>(bar)] {
            if (!self || !bar) return;
            bar->color.a = 1.0f;
            bar->SetFillAmount(0.0f);
            self->OnBlinkDone();
        });
}

}  // namespace game
