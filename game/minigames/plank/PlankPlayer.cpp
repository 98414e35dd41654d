/*
 * Hands the scene's main character over to the plank game, keeps what the play's states share
 * about it, and pays out energy pickups. PlankPlayerInitializer puts a PlankPlayer copy and the
 * state machine on the character when it is created. From then on the states read and write the
 * ladder, the target tower and the flags through that copy, while PlankEnergy adds to its earned
 * energy, which the end of the play reports.
 */
#include "game/minigames/plank/PlankPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentCopy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/input/WalkInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/plank/PlankGameData.h"
#include "game/minigames/plank/PlankPlayerFSM.h"
#include "game/minigames/plank/TowerManager.h"
#include "game/shell/Currencies.h"
#include "game/story/MovementManager.h"

namespace game {

void PlayPlankFeed(PlankFeedNameType feed, const glm::vec3& at) {
    if (const auto& manager = FeedManagerPlankGame::Ins()) manager->Play(feed, at);
}

void PlayPlankFeed(PlankFeedNameType feed) {
    if (const auto& manager = FeedManagerPlankGame::Ins())
        if (engine::FeedbackSet* set = manager->Get(feed)) set->Play();
}

void PlankPlayer::SetCurrLadder(engine::Transform* ladder) {
    currLadder_ = ladder;
}

void PlankPlayer::SetTargetPlankTower(PlankTower* tower) {
    targetPlankTower_ = tower;
}

// The ladder's z scale is its length in units, so a ladder based at z 0.5, lying along +z with
// scale 3, has its tip at z 3.5. While the ladder is still upright the tip is above its base, so
// the result marks a landing only once the turn is over. Without a ladder it is the world origin.
glm::vec3 PlankPlayer::CurrLadderTipPos() const {
    if (!currLadder_) return glm::vec3(0.0f);
    const engine::Transform& ladder = *currLadder_;
    return ladder.position() + ladder.forward() * ladder.localScale().z;
}

void PlankPlayer::jumpAnim(float) {
    HopAndTurn({-1.0f, 0.0f, 0.0f}, {});
}

void PlankPlayer::HopAndTurn(const glm::vec3& direction, std::function<void()> onTurned) {
    const TurnToTowerStateData& data = turnToTowerStateData;
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>())
        animator->CrossFade("Plank_Jump", 0.05f);
    engine::Tweens::MoveY(transform(), data.jumpHeight, data.jumpDuration)
        .SetEase(engine::Ease::Flash, 2.0f);
    // The direction's y is dropped so that the character stays upright when the two towers differ
    // in height. onTurned hangs on this tween, so it follows turnDuration even when the hop lasts
    // longer.
    auto turn = engine::Tweens::RotateQuaternion(
        transform(), engine::LookRotation({direction.x, 0.0f, direction.z}), data.turnDuration);
    if (onTurned) turn.OnComplete(std::move(onTurned));
}

engine::Rigidbody& PlankPlayerInitializer::CopyRigidbody(const engine::Rigidbody& source,
                                                         engine::GameObject& destination) {
    auto* body = destination.GetComponent<engine::Rigidbody>();
    if (!body) body = &destination.AddComponent<engine::Rigidbody>();
    body->CopySettingsFrom(source);
    return *body;
}

// PlankPlayer is added to the same object as the state machine because PlankPlayerFSM looks for it
// there when it starts. The colliders are gathered with inactive ones included, and the first one
// found is the one that stays on.
void PlankPlayerInitializer::OnCreate() {
    if (!mainCharacter || !plankPlayer) return;
    engine::GameObject& character = *mainCharacter;
    const engine::GameObject& templateObject = plankPlayer->gameObject();
    // The character's own body is replaced in place by the template's settings.
    if (const auto* body = templateObject.GetComponent<engine::Rigidbody>())
        CopyRigidbody(*body, character);
    auto colliders = character.GetComponentsInChildren<engine::Collider>(true);
    if (!colliders.empty()) colliders.front()->SetEnabled(true);
    PlankPlayer& player = engine::AddComponentCopy(*plankPlayer, character);
    character.AddComponent<PlankPlayerFSM>();
    if (auto* movement = character.GetComponent<MovementManager>()) movement->SetEnabled(false);
    for (std::size_t i = 1; i < colliders.size(); ++i) colliders[i]->SetEnabled(false);
    // This is set on the copy, since the walk states switch this controller on and off through it.
    player.thirdPersonController = character.GetComponent<engine::WalkInput>();
    if (auto* agent = character.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    engine::PhysicsStep::Require();
}

void PlankEnergy::OnTriggerEnter(engine::Collider& other) {
    if (isTrigger) return;
    auto* player = other.gameObject().GetComponentInParent<PlankPlayer>();
    if (!player) return;
    // The flag is set before anything is paid, so a second collider of the character touching the
    // pickup cannot pay it again. With the default of 5, two pickups bring the earned energy to
    // 10.
    isTrigger = true;
    const glm::vec3 at = transform().position();
    player->SetEarnedEnergy(player->EarnedEnergy() + energy);
    PlayPlankFeed(PlankFeedNameType::EnergyHit, at);
    PlayPlankFeed(PlankFeedNameType::ShakeAndHaptic);
    engine::Destroy(gameObject());
    Currencies::CollectEnergy(static_cast<float>(energy), at);
}

}  // namespace game
