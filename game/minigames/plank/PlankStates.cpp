/*
 * Plays out each step of the plank game: growing and dropping the ladder, walking over it, turning
 * to the next tower, and ending in a win or a loss. LadderControlState decides the target tower
 * when the ladder has landed, and WalkState moves the character there and raises the signal that
 * makes the next tower appear. TurnToTowerState then faces that tower and the cycle starts again.
 * The state objects are reused for each crossing, so their progress and flags have to be reset on
 * entry or exit.
 */
#include "game/minigames/plank/PlankStates.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/input/Input.h"
#include "engine/input/WalkInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Events.h"
#include "game/framework/TouchController.h"
#include "game/framework/TweenExtensions.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/plank/PlankGameData.h"
#include "game/minigames/plank/PlankPlayer.h"
#include "game/minigames/plank/PlankPlayerFSM.h"
#include "game/minigames/plank/TowerManager.h"

#include <cmath>
#include <string>

namespace game {
namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

float CharacterMass(const PlankPlayer& player) {
    const auto* body = player.GetComponent<engine::Rigidbody>();
    return body ? body->mass : 1.0f;
}

// The ladder drops with a body of its own.
void DropLadder(const PlankPlayer& player, float massShare) {
    engine::Transform* ladder = player.CurrLadder();
    if (!ladder) return;
    auto* body = ladder->gameObject().GetComponent<engine::Rigidbody>();
    if (!body) body = &ladder->gameObject().AddComponent<engine::Rigidbody>();
    // For a character of mass 60, the share of 0.05 makes a ladder of mass 3 and the share of 0.75
    // one of mass 45. Without a body on the character the share itself is the mass.
    body->mass = massShare * CharacterMass(player);
}

// The spin is random in axis and strength, up to 3, and as a velocity change it does not depend on
// the character's mass.
void Tumble(PlankPlayer& player) {
    if (auto* body = player.GetComponent<engine::Rigidbody>())
        body->AddTorque(engine::Random::InsideUnitSphere() * 3.0f,
                        engine::ForceMode::VelocityChange);
}

void StopCameraFollow() {
    if (engine::VirtualCamera* live = engine::VirtualCamera::Live()) live->follow = nullptr;
}

// A loss sends the same event with the same fields as a win, so the energy earned so far is
// reported either way.
void Lose(const PlankPlayer& player) {
    Events::InvokeEvent(EventName::EnergyGameCompleted,
                        EnergyGameResult{player.EarnedEnergy(), std::string("Plank")});
}

}  // namespace

LadderControlState::LadderControlState(PlankPlayerFSM& driver, PlankPlayer& player,
                                       TowerManager& towers)
    : PlankPlayerStateBase(driver, player), data(player.idleStateData), towerManager(towers) {}

// Caps the ladder at 2 units beyond the next tower. A tower 3 units away allows a length of 5,
// which takes 2.5 seconds of holding at the default speed of 2. It is worked out on every entry
// because each crossing has a new last tower.
void LadderControlState::OnEnter() {
    const PlankTower* next = towerManager.LastTower();
    maxTakenDst = next ? glm::distance(Flat(next->transform().position()),
                                       plankPlayer.transform().position()) +
                             2.0f
                       : 0.0f;
}

void LadderControlState::OnLogic() {
    // Once the ladder is let go, pressedUp shuts out input until OnExit, so a tap during the fall
    // cannot start a second ladder.
    if (TouchController::HasPressedUIObject() || pressedUp) return;
    if (engine::Input::GetMouseButtonDown(0)) Press();
    if (pressDown && plankPlayer.CurrLadder()) {
        takenDst += engine::Time::deltaTime() * data.ladderExpandSpeed;
        engine::Transform& ladder = *plankPlayer.CurrLadder();
        glm::vec3 scale = ladder.localScale();
        scale.z = takenDst;
        ladder.SetLocalScale(scale);
        // Past the cap the ladder drops by itself, without waiting for the finger to lift.
        if (takenDst > maxTakenDst) {
            RotateLadder();
            return;
        }
    }
    // A release counts only when the press began in this state; a finger already down when the
    // state was entered has no ladder to drop.
    if (!engine::Input::GetMouseButtonUp(0) || takenDst >= maxTakenDst || !pressDown) return;
    pressDown = false;
    // At the default speed, the minimum of 0.3 is reached after 0.15 seconds of holding. A shorter
    // tap removes the ladder and stays in this state, so OnExit does not run and the length has to
    // be reset here for the next press.
    if (takenDst > data.minLadderScaleZ) {
        RotateLadder();
        return;
    }
    if (engine::Transform* ladder = plankPlayer.CurrLadder()) engine::Destroy(ladder->gameObject());
    plankPlayer.SetCurrLadder(nullptr);
    PlayPlankFeed(PlankFeedNameType::HoldLonger);
    takenDst = 0.0f;
}

// The ladder stands half a unit ahead by default: from a character at z 4 facing +z, its base is
// at z 4.5. Turning -90 degrees about its own x axis points its forward axis up, so growing the z
// scale in OnLogic makes it rise.
void LadderControlState::Press() {
    const glm::vec3 dir = towerManager.DirForLastTwoTower();
    const glm::vec3 at = plankPlayer.transform().position();
    const float space = data.spaceBetweenPlayerAndLadder;
    engine::GameObject& ladder = engine::Instantiate(data.ladderTemplate);
    // Upright, facing the next tower.
    ladder.transform().SetPositionAndRotation(
        {at.x + dir.x * space, 0.0f, at.z + dir.z * space},
        towerManager.RotationForLastTwoTower() * glm::angleAxis(glm::radians(-90.0f), kRight));
    plankPlayer.SetCurrLadder(&ladder.transform());
    pressDown = true;
}

void LadderControlState::RotateLadder() {
    pressedUp = true;
    engine::Transform* ladder = plankPlayer.CurrLadder();
    if (!ladder) return;
    // The state lives as long as its driver.
    engine::Ref<PlankPlayerFSM> driver = &mono;
    // The end rotation is the one from Press without the upward tilt, so the ladder swings down
    // flat towards the next tower.
    engine::Tweens::RotateQuaternion(*ladder, towerManager.RotationForLastTwoTower(),
                                     data.ladderTurnDuration)
        .SetEase(data.ladderEase)
        .OnComplete([this, driver] {
            if (driver) CompleteRotateTween();
        });
}

// Runs when the ladder lies flat, as only then is its tip where it lands. A hit means a collider
// of the last tower within kTipRadius of the tip, wherever the tower's centre is.
void LadderControlState::CompleteRotateTween() {
    const glm::vec3 tip = plankPlayer.CurrLadderTipPos();
    PlankTower* target = nullptr;
    // Only the tower ahead counts, never the one the character stands on.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(tip, kTipRadius)) {
        auto* tower = collider->gameObject().GetComponentInParent<PlankTower>();
        if (tower && tower == towerManager.LastTower()) {
            target = tower;
            break;
        }
    }
    // A miss writes null here, which also clears the tower of the previous crossing. This must
    // come before StateCanExit, because WalkState takes its destination from it.
    plankPlayer.SetTargetPlankTower(target);
    if (target) {
        if (engine::SkinnedMeshRenderer* top = target->skinnedMeshRenderer.Get()) {
            // The weight goes back to 0 first so that the squash plays from the start.
            top->SetBlendShapeWeight(0, 0.0f);
            TweenExtensions::DOBlendShape(*top, 0, 100.0f, data.towerBlendShapeDuration,
                                          data.towerBlendShapeEase);
        }
        // The tower dips by 0.2 and comes back up; the Flash ease with 2 goes to the end value and
        // returns.
        engine::Tweens::MoveY(target->transform(), -0.2f, 0.5f)
            .SetRelative()
            .SetEase(engine::Ease::Flash, 2.0f);
        Rate(*target);
    }
    PlayPlankFeed(PlankFeedNameType::ShakeAndHaptic);
    mono.StateCanExit();
}

std::size_t LadderControlState::RatingIndex(float distance, float stepSize) {
    // The default rounding takes halves to the even neighbour.
    return stepSize > 0.0f ? static_cast<std::size_t>(std::nearbyint(distance / stepSize)) : 0;
}

void LadderControlState::Rate(PlankTower& tower) const {
    const PlankGameCanvasData* canvas = plankPlayer.plankGameCanvasData.Get();
    if (!canvas) return;
    const std::size_t index =
        RatingIndex(glm::distance(tower.transform().position(), plankPlayer.CurrLadderTipPos()),
                    data.stepSizeForSuccessImage);
    // A landing too far out for the pictures on hand simply shows none.
    if (index >= canvas->successArray.size() || !canvas->successArray[index]) return;
    engine::Transform& picture = *canvas->successArray[index];
    // A scale tween left from an earlier landing would hide the picture on completion, in the
    // middle of this showing.
    engine::Tweens::Kill(picture);
    engine::Ref<engine::Transform> shown = &picture;
    picture.SetLocalScale(glm::vec3(0.0f));
    picture.gameObject().SetActive(true);
    engine::Tweens::Scale(picture, 1.0f, 0.75f).SetEase(engine::Ease::OutBack).OnComplete([shown] {
        if (shown) shown->gameObject().SetActive(false);
    });
}

// The ladder itself is kept, since the walk crosses it and both losses drop it.
void LadderControlState::OnExit() {
    takenDst = 0.0f;
    pressedUp = false;
    pressDown = false;
}

// The flag is still true from the previous crossing, and the transitions out of the walk would
// fire on it at once. The walking input is on only during this state.
void WalkState::OnEnter() {
    plankPlayer.SetIsReachedTargetPlankTower(false);
    walked_ = 0.0f;
    if (plankPlayer.thirdPersonController) plankPlayer.thirdPersonController->SetEnabled(true);
}

void WalkState::OnLogic() {
    if (plankPlayer.IsReachedTargetPlankTower()) return;
    engine::WalkInput* controller = plankPlayer.thirdPersonController.Get();
    PlankTower* tower = plankPlayer.TargetPlankTower();
    const glm::vec3 target = tower ? tower->transform().position() : plankPlayer.CurrLadderTipPos();
    const glm::vec3 at = plankPlayer.transform().position();
    glm::vec3 move = target - at;
    // The stick is full beyond 1 unit and eases off within it: 3 units away gives 1, 0.4 away
    // gives 0.4.
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
    // A tiny push forward keeps a direction on the stick without really moving the character.
    if (glm::length(move) < kArrived) move = plankPlayer.transform().forward() * 0.00001f;
    if (controller) controller->move = {move.x, move.z};
    walked_ += engine::Time::deltaTime();
    // Height counts in this distance, so the target has to be level with the character's position
    // to within kArrived.
    if (glm::distance(target, plankPlayer.transform().position()) >= kArrived) {
        if (walked_ < kTimeLimit) return;
        // It cannot get there: it falls where it stands.
        plankPlayer.SetTargetPlankTower(nullptr);
        tower = nullptr;
    }
    // Replaces the last walking input, which would otherwise stay on the controller. The direction
    // is taken before the signal is raised, so it is still that of the gap just crossed.
    const glm::vec3 facing = towerManager.DirForLastTwoTower() * 0.00001f;
    if (controller) controller->move = {facing.x, facing.z};
    plankPlayer.SetIsReachedTargetPlankTower(true);
    // TowerAdder answers this by adding the next tower, so the last two towers are already the new
    // pair when TurnToTowerState begins. A timed-out walk has no tower left and raises nothing.
    if (tower) plankPlayer.onReachedTargetPlankTower.Raise();
}

void WalkState::OnExit() {
    if (plankPlayer.thirdPersonController) plankPlayer.thirdPersonController->SetEnabled(false);
}

void TurnToTowerState::OnEnter() {
    plankPlayer.SetIsTurnToLastTower(false);
    const glm::vec3 dir = towerManager.DirForLastTwoTower();
    // A dot product above 0.5 means within 60 degrees. Facing +z with the next tower also at +z
    // gives 1 and needs no hop; a tower towards -x gives 0 and does.
    if (glm::dot(plankPlayer.transform().forward(), dir) > 0.5f) {
        plankPlayer.SetIsTurnToLastTower(true);
        return;
    }
    const PlankTower* last = towerManager.LastTower();
    const PlankTower* before = towerManager.LastLastTower();
    if (!last || !before) return;
    engine::Ref<PlankPlayer> player = &plankPlayer;
    plankPlayer.HopAndTurn(last->transform().position() - before->transform().position(), [player] {
        if (player) player->SetIsTurnToLastTower(true);
    });
}

void ReachedFinishTowerState::OnEnter() {
    Events::InvokeEvent(EventName::EnergyGameCompleted,
                        EnergyGameResult{plankPlayer.EarnedEnergy(), std::string("Plank")});
    if (engine::FeedbackSet* feedbacks = plankPlayer.reachedFinishTowerStateData.feedbacks.Get())
        feedbacks->Play();
}

void DieState::OnEnter() {
    DropLadder(plankPlayer, 0.05f);
    Tumble(plankPlayer);
    if (engine::WalkInput* controller = plankPlayer.thirdPersonController.Get()) {
        controller->Jump();
        controller->SetEnabled(false);
    }
    // Throws the character up and along world +z by 0.5 each, whatever its mass or facing.
    if (auto* body = plankPlayer.GetComponent<engine::Rigidbody>())
        body->AddForce({0.0f, 0.5f, 0.5f}, engine::ForceMode::VelocityChange);
    StopCameraFollow();
    Lose(plankPlayer);
}

// There is no jump or push here, and the ladder is far heavier than in DieState, so the character
// goes down together with it.
void DieWithLadderState::OnEnter() {
    DropLadder(plankPlayer, 0.75f);
    Tumble(plankPlayer);
    StopCameraFollow();
    Lose(plankPlayer);
}

}  // namespace game
