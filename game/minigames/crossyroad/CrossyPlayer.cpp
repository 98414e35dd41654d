/*
 * Each frame the player handles new contacts first and reads input second, so a car hit ends the
 * play before a tap can start another hop. A hop is two tweens on one transform, forward in Z and
 * up and down in Y, and the handle of the Z tween alone tells whether a hop is running. Pickups
 * add to a tally that goes out with the completion event when a car hits. The initializer brings
 * this behaviour to an existing character by copying a prepared component onto it.
 */
#include "game/minigames/crossyroad/CrossyPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentCopy.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/WalkInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/framework/TouchController.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/crossyroad/CrossyCar.h"
#include "game/minigames/crossyroad/CrossyEnergy.h"
#include "game/minigames/crossyroad/CrossyGameManager.h"
#include "game/shell/Currencies.h"
#include "game/story/MovementManager.h"

#include <string>

namespace game {
namespace {

// Without a feed manager the effect is skipped and the play goes on.
void PlayFeed(FinishGameFeedNameType feed, const glm::vec3& at) {
    if (const auto& manager = CrossyRoadFeedManager::Ins()) manager->Play(feed, at);
}

}  // namespace

bool CrossyPlayer::IsHopping() const {
    return moveTween.IsActive();
}

// Falls back to the transform's origin when the object has no collider.
glm::vec3 CrossyPlayer::SenseCenter() const {
    const auto* own = GetComponent<engine::Collider>();
    return transform().TransformPoint(own ? own->center : glm::vec3(0.0f));
}

void CrossyPlayer::OnUpdate() {
    Sense();
    // Sense may have just ended the play, and a player about to be destroyed must not start new
    // tweens.
    if (!enabled() || gameObject().IsDestroyRequested()) return;
    if (engine::Input::GetMouseButtonDown(0) && !TouchController::HasPressedUIObject() &&
        !IsHopping())
        Hop();
}

void CrossyPlayer::Jump(float crossFade, float offset) {
    if (animator) animator->CrossFade("Crossy_Jump", crossFade, 0, offset);
}

void CrossyPlayer::Hop() {
    Jump(0.005f, 0.3f);
    engine::Transform& body = transform();
    moveTween = engine::Tweens::MoveZ(body, body.position().z + forwardAmount, duration)
                    .SetEase(forwardEase);
    // Only Y changes here, so the arc starts from and returns to the same low height on every hop.
    glm::vec3 at = body.position();
    at.y = kHopStartHeight;
    body.SetPosition(at);
    // Two loops of half the duration last as long as the Z move: with 0.3 s, 0.15 s up and 0.15 s
    // down.
    engine::Tweens::MoveY(body, jumpHeight, duration / 2.0f)
        .SetEase(heightEase)
        .SetLoops(2, engine::LoopType::Yoyo);
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
}

void CrossyPlayer::Sense() {
    for (engine::Collider* collider :
         contacts_.Entered(SenseCenter(), kSenseRadius, GetComponent<engine::Collider>())) {
        engine::GameObject& other = collider->gameObject();
        if (other.GetComponentInParent<CrossyCar>()) {
            HitByCar();
            // A car ends the scan, so a pickup met in the same frame counts only if it came
            // earlier in the list.
            return;
        }
        if (auto* energy = other.GetComponentInParent<CrossyEnergy>(); energy && !energy->isUsed)
            Collect(*energy);
    }
}

void CrossyPlayer::HitByCar() {
    const glm::vec3 at = transform().position();
    PlayFeed(FinishGameFeedNameType::ShakeAndHaptic, at);
    PlayFeed(FinishGameFeedNameType::PlayerDeath, at);
    InvokeEvent(EventName::EnergyGameCompleted,
                EnergyGameResult{earnedEnergy_, std::string("Crossy")});
    engine::Destroy(gameObject());
}

void CrossyPlayer::Collect(CrossyEnergy& energy) {
    // Marked before the destroy request, so a second collider of the same pickup in this list
    // cannot pay again.
    energy.isUsed = true;
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
    PlayFeed(FinishGameFeedNameType::EnergyHit, transform().position());
    Currencies::CollectEnergy(static_cast<float>(energy.amount), energy.transform().position());
    earnedEnergy_ += energy.amount;
    engine::Destroy(energy.gameObject());
}

void CrossyPlayerInitializer::OnCreate() {
    if (!mainCharacter || !crossyPlayer) return;
    engine::GameObject& character = *mainCharacter;
    auto colliders = character.GetComponentsInChildren<engine::Collider>(true);
    if (!colliders.empty()) colliders.front()->SetEnabled(true);
    engine::AddComponentCopy(*crossyPlayer, character);
    if (auto* movement = character.GetComponent<MovementManager>()) movement->SetEnabled(false);
    // Starts at 1 because the first collider found stays on for the player.
    for (std::size_t i = 1; i < colliders.size(); ++i) colliders[i]->SetEnabled(false);
    if (auto* walk = character.GetComponent<engine::WalkInput>()) walk->SetEnabled(false);
    if (auto* agent = character.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
}

}  // namespace game
