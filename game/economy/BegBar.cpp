/*
 * Draws the beg rate as a meter each frame: it fades the group in or out, picks a pulsing caption
 * by fill and sets the fill image. BegController's rate is negative while begging, so it is
 * negated here.
 */
#include "game/economy/BegBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/economy/BegController.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kFadeSpeed = 4.0f;
constexpr float kWobbleSpeed = 8.0f;
constexpr float kWobble = 0.015f;

void ShowPulsing(engine::GameObject& caption) {
    // This guard lets OnUpdate call in each frame without stacking endless tweens on one caption.
    if (caption.activeSelf()) return;
    caption.SetActive(true);
    caption.transform().SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(caption.transform(), 1.1f, 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Hide(engine::GameObject& caption) {
    if (!caption.activeSelf()) return;
    engine::Tweens::Kill(engine::TweenTarget::Of(caption.transform()));
    caption.SetActive(false);
}

}  // namespace

void BegBar::OnStart() {
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
}

void BegBar::OnUpdate() {
    const float rate = BegController::CurrentBegRate();
    const float dt = engine::Time::deltaTime();
    if (canvasGroup_) {
        // At 4 per second a full fade takes a quarter of a second.
        const float step = (rate < 0.0f ? kFadeSpeed : -kFadeSpeed) * dt;
        canvasGroup_->SetAlpha(std::clamp(canvasGroup_->alpha() + step, 0.0f, 1.0f));
    }
    customTime_ += dt * kWobbleSpeed;
    const float f = -rate;
    if (f > 0.95f) {
        ShowPulsing(*maxText);
    } else if (f >= 0.4f && f <= 0.65f) {
        // The fill trembles by up to 0.015 either way: a rate of -0.5 shows between 0.485 and
        // 0.515. Between 0.65 and 0.95 the last branch applies, with a steady fill and no caption.
        offset_ = std::sin(customTime_) * kWobble;
        ShowPulsing(*tryHarderText);
        Hide(*maxText);
    } else {
        offset_ = 0.0f;
        Hide(*tryHarderText);
        if (f < 0.1f)
            ShowPulsing(*tapToBegText);
        else
            Hide(*tapToBegText);
        Hide(*maxText);
    }
    fillImg->SetFillAmount(f + offset_);
}

}  // namespace game
