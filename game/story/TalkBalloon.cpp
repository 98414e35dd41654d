/*
 * Shows and hides a speaker's balloon through bus events. The static calls raise a request, and a
 * balloon acts on it only if its owner matches, in a routine that first waits out the delay.
 * Showing requests its own hiding through the same event, and isShown decides whether a request
 * still applies once its delay is over.
 */
#include "game/story/TalkBalloon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/shell/QVLocalization.h"

#include <utility>

namespace game {

void TalkBalloon::ShowTalkBalloon(TalkingOwner owner, std::string message, std::string key,
                                  float duration, float delay) {
    Events::InvokeEvent(
        EventName::ShowTalkingBalloon,
        TalkBalloonParameters{owner, std::move(key), std::move(message), delay, duration});
}

void TalkBalloon::HideTalkBalloon(TalkingOwner owner, float delay) {
    Events::InvokeEvent(EventName::HideTalkingBalloon,
                        TalkBalloonParameters{owner, {}, {}, delay, 0.0f});
}

void TalkBalloon::OnEnable() {
    AddEvent<&TalkBalloon::OnShowRequest>(EventName::ShowTalkingBalloon);
    AddEvent<&TalkBalloon::OnHideRequest>(EventName::HideTalkingBalloon);
}

void TalkBalloon::OnStart() {
    if (owner == TalkingOwner::None) engine::Log::Info("Please assign a talking owner");
    // The first show grows from this zero scale.
    transform().SetLocalScale(glm::vec3(0.0f));
}

const TalkBalloonParameters* TalkBalloon::AddressedToMe(const Payload& payload,
                                                        std::string_view eventName) const {
    if (!payload.Is<TalkBalloonParameters>()) {
        engine::Log::Info("Incorrect parameter sent to event {}", eventName);
        return nullptr;
    }
    const auto& parameters = payload.As<TalkBalloonParameters>();
    // Balloons that share an owner would all answer the same request.
    return parameters.owner == owner ? &parameters : nullptr;
}

void TalkBalloon::OnShowRequest(const Payload& payload) {
    if (const auto* parameters = AddressedToMe(payload, "ShowTalkingBalloon"))
        StartRoutine(ShowAfterDelay(*parameters));
}

void TalkBalloon::OnHideRequest(const Payload& payload) {
    if (const auto* parameters = AddressedToMe(payload, "HideTalkingBalloon"))
        StartRoutine(HideAfterDelay(parameters->delay));
}

// Takes the parameters by value, because the payload they come from need not last through the
// wait.
engine::Routine TalkBalloon::ShowAfterDelay(TalkBalloonParameters parameters) {
    co_await engine::Wait{parameters.delay};
    // A speaker says one line at a time: a request while shown is dropped with its hide.
    if (isShown) co_return;
    isShown = true;
    if (tmpText) {
        tmpText->text = parameters.message;
        QVLocalization::Localize(parameters.key, tmpText.Get());
    }
    talkBalloonTween.Kill();
    SetBubbleActive(true);
    talkBalloonTween = engine::Tweens::Scale(transform(), glm::vec3(1.0f), kScaleTime);
    // Counted from the start of the growth, so a duration of 2 includes the time spent scaling up.
    HideTalkBalloon(owner, parameters.duration);
}

engine::Routine TalkBalloon::HideAfterDelay(float delay) {
    co_await engine::Wait{delay};
    if (!isShown) co_return;
    // Cleared before the shrink ends, so a show that comes due meanwhile is accepted, kills the
    // shrink and grows from the current scale.
    isShown = false;
    talkBalloonTween.Kill();
    // Lets the callback check that the balloon still exists when the tween ends.
    engine::Ref<TalkBalloon> self = this;
    talkBalloonTween =
        engine::Tweens::Scale(transform(), glm::vec3(0.0f), kScaleTime).OnComplete([self] {
            if (self) self->SetBubbleActive(false);
        });
}

void TalkBalloon::SetBubbleActive(bool active) {
    // Switches only the first child; this component's own object stays active.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(active);
}

}  // namespace game
