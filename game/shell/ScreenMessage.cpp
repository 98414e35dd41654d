/*
 * Shows a short toast message requested through an event. ShowScreenMessage packs its arguments
 * into a ScreenMessage event, and ShowMessage, subscribed in OnEnable, fills the panel and runs a
 * chain of tweens: scale up, hold, scale down, deactivate. OnCreate looks up the image and canvas
 * group that ShowMessage colours and fades.
 */
#include "game/shell/ScreenMessage.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr float kShowTime = 0.2f;

// Compares the squared length with 1e-10, so a colour within about 1e-5 of zero counts as unset.
// Opaque black (0, 0, 0, 1) gives 1 and is used as it is.
bool IsUnset(const glm::vec4& colour) {
    const glm::vec4 d = colour - glm::vec4(0.0f);
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void ScreenMessage::ShowScreenMessage(std::string message, float duration, bool isPositive,
                                      glm::vec4 bg, glm::vec4 fg) {
    Events::InvokeEvent(EventName::ScreenMessage,
                        ScreenMessageParameters{std::move(message), duration, isPositive, bg, fg});
}

void ScreenMessage::OnCreate() {
    if (!messageObj) return;
    bgImage = messageObj->GetComponent<engine::Image>();
    canvasGroup = messageObj->GetComponent<engine::CanvasGroup>();
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
}

void ScreenMessage::OnEnable() {
    AddEvent<&ScreenMessage::ShowMessage>(EventName::ScreenMessage);
    if (messageObj) messageObj->transform().SetLocalScale(glm::vec3(0.0f));
}

void ScreenMessage::ShowMessage(const Payload& payload) {
    if (!payload.Is<ScreenMessageParameters>() || !messageObj) return;
    const auto& parameters = payload.As<ScreenMessageParameters>();
    if (tmpText) {
        tmpText->text = parameters.message;
        // A set Fg wins over isPositive, which only chooses between the two default colours.
        tmpText->color = !IsUnset(parameters.Fg) ? parameters.Fg
                         : parameters.isPositive ? positiveColor
                                                 : negativeColor;
    }
    if (bgImage) bgImage->color = IsUnset(parameters.Bg) ? defaultBgColor : parameters.Bg;

    engine::Transform& panel = messageObj->transform();
    messageObj->SetActive(true);
    panel.SetLocalScale(glm::vec3(0.0f));
    // A message may arrive while another is showing. Killing the panel's tweens keeps the older
    // message's delayed hide from closing the new one.
    engine::Tweens::Kill(panel);
    if (canvasGroup) {
        engine::Tweens::Kill(*canvasGroup);
        engine::Tweens::Fade(*canvasGroup, 1.0f, kShowTime);
    }
    engine::Ref<engine::GameObject> shown = messageObj;
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    const float duration = parameters.duration;
    engine::Tweens::Scale(panel, 1.0f, kShowTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([shown, group, duration] {
            if (!shown) return;
            // The delay counts from the moment the panel is fully open: a duration of 2 gives 0.2
            // s opening, 2 s of hold and 0.2 s closing, 2.4 s in all.
            engine::Tweens::Scale(shown->transform(), 0.0f, kShowTime)
                .SetEase(engine::Ease::InBack, 2.0f)
                .SetDelay(duration)
                .OnStart([group] {
                    // Started with the shrink and not with the delay, so the message stays opaque
                    // for the whole hold.
                    if (group) engine::Tweens::Fade(*group, 0.0f, kShowTime);
                })
                .OnComplete([shown] {
                    if (shown) shown->SetActive(false);
                });
        });
}

}  // namespace game
