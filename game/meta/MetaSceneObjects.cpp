/*
 * Sets up small house objects from saved progress, remote configuration and events. The car and
 * the kennel check their progress once at start and destroy themselves when it falls short, while
 * the mirror follows each configuration fetch it hears of. The bed works together with the canvas
 * delay: it runs at creation and can remove the delay before that one's start hides the canvas.
 */
#include "game/meta/MetaSceneObjects.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/chapters/carrepair/Story5_FixCar.h"
#include "game/economy/BegController.h"
#include "game/meta/MetaItem.h"
#include "game/services/QVRemoteConfig.h"

namespace game {

void MetaSceneBedHandler::OnCreate() {
    auto* bed = GetComponent<MetaItem>();
    if (!bed) return;
    const bool lastLevel = bed->ActiveItemIndex() == static_cast<int>(bed->_items.size()) - 1;
    // Only the first level, or the last level of a bed that can't be bought again, goes on. With
    // four levels, 0 and 3 show the canvas at once, and 1 and 2 leave it to the delay.
    if (bed->ActiveItemIndex() != 0 && !(lastLevel && !bed->_isAlwaysPurchaseable)) return;
    if (auto* group = gameObject().GetComponentInChildren<engine::CanvasGroup>(true))
        group->SetAlpha(1.0f);
    if (auto* delay = gameObject().GetComponentInChildren<MetaSceneCanvasGroupDelay>(true))
        engine::Destroy(*delay);
}

void MetaSceneCanvasGroupDelay::OnStart() {
    StartRoutine(Open());
}

engine::Routine MetaSceneCanvasGroupDelay::Open() {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (group) group->SetAlpha(0.0f);
    if (_openAfterDelay) _openAfterDelay->SetActive(false);
    co_await engine::Wait(_initialDelay);
    // Looked up again because the group may have been removed during the wait.
    if ((group = GetComponent<engine::CanvasGroup>())) {
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(*group, 1.0f, kFadeTime).SetEase(engine::Ease::Linear);
    }
    if (_openAfterDelay) _openAfterDelay->SetActive(true);
}

void MetaSceneCarController::OnStart() {
    if (!Story5_FixCar::IsStoryCompletedFirstTime()) engine::Destroy(gameObject());
}

void MetaSceneKennelHandler::OnStart() {
    if (BegController::BegLevel() < kFromBegLevel) engine::Destroy(gameObject());
}

void MetaSceneMirrorHandler::OnEnable() {
    AddEvent<&MetaSceneMirrorHandler::OnConfigFetched>(EventName::ConfigFetched);
}

void MetaSceneMirrorHandler::OnStart() {
    // Applies the current flag at once instead of waiting for the next fetch.
    OnConfigFetched();
}

void MetaSceneMirrorHandler::OnConfigFetched() {
    gameObject().SetActive(QVRemoteConfig::EnableGender());
}

void MetaScenePlayerHandler::OnEnable() {
    AddEvent<&MetaScenePlayerHandler::OnCharacterChanged>(EventName::CharacterChanged);
}

void MetaScenePlayerHandler::OnCharacterChanged() {
    if (_surroundingParticles) _surroundingParticles->Play(true);
}

}  // namespace game
