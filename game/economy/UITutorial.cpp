/*
 * Slides the first child sideways in an endless loop and switches the whole object off at the
 * first TouchHold event. Hide also sets a flag that OnEnable reads, so enabling the object again
 * after dismissal turns it straight back off.
 */
#include "game/economy/UITutorial.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIRect.h"

namespace game {
namespace {

constexpr float kSlideX = 300.0f;
constexpr float kSlideTime = 1.5f;

}  // namespace

void UITutorial::OnStart() {
    if (transform().childCount() == 0) return;
    auto* hand = transform().GetChild(0)->gameObject().GetComponent<engine::UIRect>();
    if (!hand) return;
    engine::Tween::To(
        engine::TweenTarget::Of(*hand), [hand] { return hand->anchoredPosition().x; },
        [hand](float x) {
            // Only x is animated; y is read afresh, so the hand keeps its height.
            hand->SetAnchoredPosition({x, hand->anchoredPosition().y});
        },
        kSlideX, kSlideTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UITutorial::OnEnable() {
    if (isShown) {
        gameObject().SetActive(false);
        return;
    }
    AddEvent<&UITutorial::Hide>(EventName::TouchHold);
}

void UITutorial::Hide() {
    RemoveEvent<&UITutorial::Hide>(EventName::TouchHold);
    gameObject().SetActive(false);
    isShown = true;
}

}  // namespace game
