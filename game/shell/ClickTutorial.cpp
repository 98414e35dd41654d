/*
 * Turns the tutorial events into hints with a hand, and the payload's type picks which. Show
 * pulses over a world point, while ShowWithMoveTwoPoints loops a drag between two screen points;
 * both fade the same canvas group, which Hide fades out. The sequence and pulse_ members keep the
 * running animations, so a later hint of the same kind can replace the earlier one.
 */
#include "game/shell/ClickTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"
#include "game/shell/ClickTutorialParameters.h"

#include <glm/vec3.hpp>

namespace game {
namespace {

constexpr float kFadeTime = 0.25f;
constexpr float kPulseScale = 0.9f;
constexpr float kPulseTime = 0.5f;

}  // namespace

void ClickTutorial::OnEnable() {
    AddEvent<&ClickTutorial::Show>(EventName::ShowClickTutorial);
    AddEvent<&ClickTutorial::Hide>(EventName::HideClickTutorial);
}

engine::CanvasGroup& ClickTutorial::Group() {
    return *GetComponent<engine::CanvasGroup>();
}

engine::GameObject& ClickTutorial::Hand() {
    return transform().GetChild(0)->gameObject();
}

void ClickTutorial::Show(const Payload& payload) {
    if (payload.Is<ClickTutorialParameters>()) {
        ShowWithMoveTwoPoints(payload.As<ClickTutorialParameters>());
        return;
    }
    const glm::vec3 point = payload.As<glm::vec3>();
    transform().SetLocalScale(glm::vec3(kPulseScale));
    if (auto* rect = GetComponent<engine::UIRect>()) {
        const engine::Camera* camera = engine::Camera::main();
        // Viewport coordinates run from 0 to 1 across the screen, as anchors do across the parent,
        // so equal anchors with no offset pin the hand to the point: 0.25 is a quarter of the way
        // across. Without a camera it goes to the middle. The point is projected once, so the hand
        // does not follow later camera moves.
        const glm::vec2 viewport =
            camera ? glm::vec2(camera->WorldToViewportPoint(point)) : glm::vec2(0.5f);
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetAnchors(viewport, viewport);
    }
    Hand().SetActive(true);
    engine::Tweens::Kill(Group());
    engine::Tweens::Fade(Group(), 1.0f, kFadeTime);
    // One pulse at a time: a second point replaces the first one's.
    pulse_.Kill();
    pulse_ = engine::Tweens::Scale(transform(), 1.0f, kPulseTime)
                 .SetEase(engine::Ease::InBack)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void ClickTutorial::ShowWithMoveTwoPoints(const ClickTutorialParameters& parameters) {
    if (!parameters.isScreenPoint) return;
    engine::GameObject& hand = Hand();
    hand.SetActive(true);
    hand.transform().SetPosition(parameters.beginPoint);
    engine::CanvasGroup& group = Group();
    engine::Tweens::Kill(group);
    sequence.Kill();
    group.SetAlpha(0.0f);
    const float fade = parameters.duration * 0.25f;
    sequence = engine::Sequence::Create();
    sequence.Append(engine::Tweens::Fade(group, 1.0f, fade));
    sequence.Append(engine::Tweens::Move(hand.transform(), parameters.endPoint, parameters.duration)
                        .SetEase(parameters.ease));
    // The fade-out belongs to the pause. A duration of 1 with an interval of 0.5 takes 0.25 + 1 +
    // 0.5 + 0.25 = 2 seconds a turn; with no interval a turn is 1.25 seconds and ends with the
    // hand visible.
    if (parameters.interval > 0.0f) {
        sequence.AppendInterval(parameters.interval);
        sequence.Append(engine::Tweens::Fade(group, 0.0f, fade));
    }
    sequence.SetDelay(parameters.delay);
    sequence.SetLoops(parameters.loopCount, parameters.loopType);
}

void ClickTutorial::Hide() {
    // Stopped before the fade-out, as a looping sequence would keep bringing the alpha back up.
    sequence.Kill();
    engine::CanvasGroup& group = Group();
    engine::Tweens::Kill(group);
    engine::Tweens::Fade(group, 0.0f, kFadeTime);
}

}  // namespace game
