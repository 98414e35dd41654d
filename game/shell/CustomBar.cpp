/*
 * Runs one round of a timing bar. SetCalculations restarts the timer and starts a routine that
 * turns the player's distance into the timer's value once a frame, until the timer stops waiting
 * for input; DecisionComplete grades a value and plays the feedback. Show clears what the last
 * round left, namely the grey bands, the praise and the decided flag, so it belongs before a new
 * round. StopOnZero has to come after SetCalculations, which switches it off.
 */
#include "game/shell/CustomBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/framework/Easings.h"
#include "game/framework/Singleton.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

namespace {

constexpr float kFadeTime = 0.25f;
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void Paint(const std::vector<engine::Ref<engine::Image>>& images, const glm::vec4& colour) {
    for (const auto& image : images)
        if (image) image->color = colour;
}

}  // namespace

engine::Ref<CustomBar>& CustomBar::Instance() {
    return InstanceOf<CustomBar>();
}

void CustomBar::OnCreate() {
    Instance() = this;
}

void CustomBar::Show() {
    if (tapTo) tapTo->gameObject().SetActive(true);
    if (tapTiming) tapTiming->ActivateInput();
    decisionSet = false;
    for (const auto* band : {&red, &yellow, &green}) Paint(*band, glm::vec4(1.0f));
    if (compliment) {
        if (auto* group = compliment->gameObject().GetComponent<engine::CanvasGroup>())
            group->SetAlpha(0.0f);
        for (int i = 1; i < compliment->childCount(); ++i)
            compliment->GetChild(i)->gameObject().SetActive(false);
    }
    Fade(1.0f, 0.0f);
    if (tapTo) {
        engine::Transform& prompt = tapTo->transform();
        // The endless pulse of an earlier Show is ended and the scale reset, so the new one swings
        // between 1 and 1.1 and not from a size caught midway.
        engine::Tweens::Kill(prompt);
        prompt.SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(prompt, 1.1f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    AddEvent<&CustomBar::HideTapTo>(EventName::TouchBegin);
}

void CustomBar::HideTapTo() {
    // The listener is removed before the check for a prompt, so one touch ends it even when there
    // is no prompt.
    RemoveEvent<&CustomBar::HideTapTo>(EventName::TouchBegin);
    if (!tapTo) return;
    engine::Tweens::Kill(tapTo->transform());
    tapTo->gameObject().SetActive(false);
}

void CustomBar::Hide(float delay) {
    // Input stops at once, even when the fade still waits for its delay.
    if (tapTiming) tapTiming->DeactivateInput();
    Fade(0.0f, delay);
}

void CustomBar::Fade(float alpha, float delay) {
    if (auto* own = GetComponent<engine::CanvasGroup>())
        engine::Tweens::Fade(*own, alpha, kFadeTime).SetDelay(delay);
    if (blackBG) engine::Tweens::Fade(*blackBG, alpha, kFadeTime).SetDelay(delay);
}

void CustomBar::StartOver() {
    if (tapTiming) tapTiming->Startover();
}

void CustomBar::SetText(const std::string& text) {
    if (tapTo) tapTo->text = text;
}

void CustomBar::SetEvent(const FloatEvent& decisionEvent) {
    if (tapTiming) tapTiming->SetCustomDecisionCompleteEvent(decisionEvent);
}

void CustomBar::SetTapTimingValue(float value) {
    if (tapTiming) tapTiming->CustomValueSet(value);
}

void CustomBar::SetBarPosition(float value) {
    // At 0 the points stand at their start anchors and at 1 both meet at the origin: a start x of
    // -200 with value 0.25 gives -150.
    const float t = std::clamp(value, 0.0f, 1.0f);
    if (point1Transform)
        point1Transform->SetAnchoredPosition(glm::mix(beginAnchorPos, glm::vec2(0.0f), t));
    if (point2Transform)
        point2Transform->SetAnchoredPosition(glm::mix(endAnchorPos, glm::vec2(0.0f), t));
}

void CustomBar::DecisionComplete(float value) {
    decisionSet = true;
    int shown = 3;
    // Both limits are exclusive: 0.9 is graded green with child 1, 0.886 and 0.6 yellow with child
    // 2, and 0.48 or less red with child 3.
    if (value > kBestAbove) {
        Paint(red, kGrey);
        Paint(yellow, kGrey);
        shown = 1;
    } else if (value > kMiddleAbove) {
        Paint(red, kGrey);
        Paint(green, kGrey);
        shown = 2;
    } else {
        Paint(yellow, kGrey);
        Paint(green, kGrey);
    }
    for (const auto& p : pointer)
        if (p)
            engine::Tweens::Scale(*p, 1.35f, 0.175f)
                .SetEase(engine::Ease::InSine)
                .SetLoops(2, engine::LoopType::Yoyo);
    if (!compliment) return;
    if (shown < compliment->childCount()) compliment->GetChild(shown)->gameObject().SetActive(true);
    engine::Transform& praise = *compliment;
    praise.SetLocalScale(glm::vec3(1.2f));
    praise.SetLocalRotation(glm::quat(glm::vec3(0.0f, 0.0f, glm::radians(50.0f))));
    engine::Tweens::Scale(praise, 1.0f, kFadeTime).SetEase(engine::Ease::OutBack);
    engine::Tweens::LocalRotate(praise, glm::vec3(0.0f), kFadeTime).SetEase(engine::Ease::OutBack);
    if (auto* group = praise.gameObject().GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(*group, 1.0f, kFadeTime).SetEase(engine::Ease::OutBack);
    }
}

void CustomBar::SetCalculations(engine::Ref<engine::Transform> player, glm::vec3 target,
                                float maxDistance, float buffer, const FloatEvent* customEventSet) {
    if (!tapTiming) return;
    tapTiming->Startover();
    if (customEventSet) tapTiming->SetCustomDecisionCompleteEvent(*customEventSet);
    stopOnZero = false;
    // A routine still following an older target would write to the same timer, so it is stopped
    // first.
    StopRoutine(distanceRoutine_);
    distanceRoutine_ = StartRoutine(FollowDistance(std::move(player), target, maxDistance, buffer));
}

float CustomBar::DistanceValue(float distance, float maxDistance, float buffer) {
    const float span = maxDistance - buffer;
    // No room between the buffer and the far end: full inside, empty from the far end on.
    if (!(span > 0.0f)) return distance < maxDistance ? 1.0f : 0.0f;
    // With maxDistance 10 and buffer 2 the span is 8: distance 6 gives x = 4 and eases 0.5 to
    // about 0.29, distance 1 counts as 2 and gives 1, and distance 15 is cut to x = 8 and gives 0.
    const float x = std::min(std::max(distance, buffer) - buffer, span);
    return Easings::EaseInSine(1.0f - x / span);
}

engine::Routine CustomBar::FollowDistance(engine::Ref<engine::Transform> player, glm::vec3 target,
                                          float maxDistance, float buffer) {
    while (tapTiming && player && tapTiming->isWaitingInput) {
        const float value =
            DistanceValue(glm::distance(player->position(), target), maxDistance, buffer);
        tapTiming->CustomValueSet(value);
        // The exact comparison can hold because DistanceValue caps x at span itself, which makes
        // the ratio exactly 1 and eases 0.
        if (value == 0.0f && stopOnZero) {
            stopOnZero = false;
            Hide(0.0f);
            // A bar already decided since the last Show hides without deciding a second time.
            if (!decisionSet) InvokeEvent(EventName::TapTimingDecisionComplete, 0.0f);
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

}  // namespace game
