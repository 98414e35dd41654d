/*
 * Runs a two-step touch hint through event subscriptions. Enabling shows the hold hint and listens
 * for held touches until enough time has gone by. A separate event brings up the release hint, and
 * the next touch end hides it and saves the passed flag, which keeps later enables from starting
 * anything. Each step drops its own subscription once it is done.
 */
#include "game/shell/HoldAndReleaseTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/SaveKeys.h"

namespace game {
namespace {

constexpr float kFadeTime = 0.25f;
constexpr float kPulseTime = 0.5f;

// Null for a hint without children; the callers then skip the pulse.
engine::Transform* IconOf(engine::GameObject& hint) {
    return hint.transform().childCount() > 0 ? hint.transform().GetChild(0) : nullptr;
}

}  // namespace

bool HoldAndReleaseTutorial::TutorialPassed() {
    return engine::PrefsStore::GetInt(SaveKeys::TutorialPassed, 0) == 1;
}

void HoldAndReleaseTutorial::OnEnable() {
    if (TutorialPassed()) return;
    AddEvent<&HoldAndReleaseTutorial::HideHoldTutorial>(EventName::TouchHold);
    if (hold) ShowHint(*hold);
    AddEvent<&HoldAndReleaseTutorial::ActivateRelease>(EventName::ActivateReleaseTutorial);
}

void HoldAndReleaseTutorial::HideHoldTutorial() {
    // The start is set once and not cleared when the finger lifts. With requiredHoldTime 1 and a
    // first event at 10.0, the hint stays through 11.0 and goes at the first event after that.
    if (touchBeginTime < 0.0f) touchBeginTime = engine::Time::time();
    if (engine::Time::time() - touchBeginTime <= requiredHoldTime) return;
    if (hold) HideHint(*hold);
    RemoveEvent<&HoldAndReleaseTutorial::HideHoldTutorial>(EventName::TouchHold);
}

void HoldAndReleaseTutorial::ActivateRelease() {
    if (release) ShowHint(*release);
    // Subscribed here and not in OnEnable, so a finger lifted before the release hint is up
    // doesn't pass the tutorial.
    AddEvent<&HoldAndReleaseTutorial::DeactivateRelease>(EventName::TouchEnd);
    RemoveEvent<&HoldAndReleaseTutorial::ActivateRelease>(EventName::ActivateReleaseTutorial);
}

void HoldAndReleaseTutorial::DeactivateRelease() {
    if (release) HideHint(*release);
    RemoveEvent<&HoldAndReleaseTutorial::DeactivateRelease>(EventName::TouchEnd);
    engine::PrefsStore::SetInt(SaveKeys::TutorialPassed, 1);
}

void HoldAndReleaseTutorial::ShowHint(engine::GameObject& hint) {
    hint.SetActive(true);
    if (auto* group = hint.GetComponent<engine::CanvasGroup>())
        engine::Tweens::Fade(*group, 1.0f, kFadeTime);
    if (engine::Transform* icon = IconOf(hint)) Pulse(*icon);
}

void HoldAndReleaseTutorial::HideHint(engine::GameObject& hint) {
    if (engine::Transform* icon = IconOf(hint)) engine::Tweens::Kill(*icon);
    // The fade completes later, when the object may be gone, so the callback tests this Ref first.
    engine::Ref<engine::GameObject> shown(&hint);
    auto deactivate = [shown] {
        if (shown) shown->SetActive(false);
    };
    auto* group = hint.GetComponent<engine::CanvasGroup>();
    if (!group) {
        deactivate();
        return;
    }
    engine::Tweens::Fade(*group, 0.0f, kFadeTime).OnComplete(deactivate);
}

// 0.85 with an in-sine ease, 0.8 with an out-sine one, and again, until the icon's tweens are
// killed.
void HoldAndReleaseTutorial::Pulse(engine::Transform& icon) {
    // Both completions test the Ref, so the loop also ends if the icon is destroyed between two
    // tweens.
    engine::Ref<engine::Transform> pulsing(&icon);
    engine::Tweens::Scale(icon, 0.85f, kPulseTime)
        .SetEase(engine::Ease::InSine)
        .OnComplete([pulsing] {
            if (!pulsing) return;
            engine::Tweens::Scale(*pulsing, 0.8f, kPulseTime)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([pulsing] {
                    if (pulsing) Pulse(*pulsing);
                });
        });
}

}  // namespace game
