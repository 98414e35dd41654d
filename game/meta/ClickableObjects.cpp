/*
 * Turns a tap on an object, or a request from the resident, into an activity: approach, settle,
 * pose. The current user is held in _targetTransform and _targetAnimator, so the same steps serve
 * both, and comparing the target with _playerTransform tells who it is. OnActionTriggered starts
 * Activity, which picks the steps by type and passes the later ones on as callbacks that run on
 * arrival. For the player the chain ends in Begin, which hands control back; MiniGameStopped then
 * releases the target.
 */
#include "game/meta/ClickableObjects.h"

#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BegController.h"
#include "game/meta/AchievementType.h"
#include "game/meta/ClickMeIndicatorHandler.h"
#include "game/meta/ClickableObjectController.h"
#include "game/meta/MetaSceneController.h"
#include "game/meta/MetaSceneNPC.h"
#include "game/meta/WardrobeHandler.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/CharacterMovementParameters.h"
#include "game/story/MovementManager.h"

#include <stdexcept>

namespace game {
namespace {

using Type = ClickableObjects::ClickableObjectTypes;

constexpr float kTurnTime = 0.5f;
constexpr float kQuickTurnTime = 0.15f;
constexpr float kBedTurnTime = 0.25f;
constexpr float kResidentFirstLook = 0.2f;
constexpr int kInstantSettleFrames = 3;

// Multiplying on the left turns about the world's vertical axis, whatever tilt the rotation
// already has.
glm::quat TurnedAboutY(const glm::quat& rotation, float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * rotation;
}

}  // namespace

bool ClickableObjects::IsUsingByPlayer() const {
    // The player and the resident share _targetTransform, so it must be set and equal the
    // player's; the first test keeps two empty references from counting as a match.
    const bool using_ = _targetTransform && _targetTransform == _playerTransform;
    engine::Log::Info("{} IsUsingByPlayer: {}", engine::EnumName(_clickableObjectType),
                      using_ ? "True" : "False");
    return using_;
}

bool ClickableObjects::IsUser(const engine::Transform* user) const {
    return user && _targetTransform.Get() == user;
}

bool ClickableObjects::IsPlayerMoving() const {
    return _playerAnimator && _playerAnimator->GetFloat("Speed") > kWalkingSpeed;
}

bool ClickableObjects::IsPlayerInRange() const {
    // The full distance counts, height included, and a player exactly at the limit is in range.
    return _playerTransform && glm::distance(_playerTransform->position(),
                                             transform().position()) <= _activationDistance;
}

glm::vec3 ClickableObjects::LookAtTransform() const {
    const glm::vec3 at = transform().position();
    // Taking the user's own height keeps the look direction level, so the user doesn't tilt
    // towards a low or high object.
    return {at.x, _targetTransform ? _targetTransform->position().y : at.y, at.z};
}

glm::vec3 ClickableObjects::NormDirToTarget() const {
    if (!_targetTransform) return glm::vec3(0.0f);
    // Points from the object to its user, flattened to the ground. With the object at the origin
    // and the user at (3, 1, 4) the result is (0.6, 0, 0.8), so half of it is a spot 0.5 units
    // from the object on the user's side.
    glm::vec3 towards = _targetTransform->position() - transform().position();
    towards.y = 0.0f;
    const float length = glm::length(towards);
    // A user standing almost exactly on the object has no usable direction, and the division would
    // blow up, so the offset becomes zero.
    return length > 0.00001f ? towards / length : glm::vec3(0.0f);
}

std::optional<engine::RaycastHit> ClickableObjects::GetRaycastHit(float length) const {
    if (!_mainCam) return std::nullopt;
    const engine::Ray ray = _mainCam->ScreenPointToRay(engine::Input::mousePosition());
    return engine::Physics::Raycast(ray, length, _layerMask);
}

bool ClickableObjects::IsRaycastHit(float length) {
    if (_isBlocked) return false;
    _hit = GetRaycastHit(length);
    // The nearest hit must be this object's own collider, so something on the same layers in front
    // of it takes the tap.
    return _hit && _colliderRaycast && _hit->collider.Get() == _colliderRaycast.Get();
}

void ClickableObjects::OnEnable() {
    AddEvent<&ClickableObjects::OnMiniGameStopped>(EventName::MiniGameStopped);
    AddEvent<&ClickableObjects::OnStatsWindowShown>(EventName::StatsWindowShown);
    AddEvent<&ClickableObjects::OnStatsWindowHidden>(EventName::StatsWindowHidden);
}

void ClickableObjects::OnStart() {
    if (auto* beggar = engine::FindObjectOfType<BegController>())
        _playerTransform = &beggar->transform();
    _mainCam = SceneCamera::main();
    _playerAnimator = CharacterBlendAnimationManager::CharacterAnimator();
    // The reach sphere lives on a child with its own layer, apart from the collider that receives
    // taps. Its radius equals the distance tested by IsPlayerInRange.
    auto& range = engine::GameObject::Create(kRangeName, &transform());
    range.layer = kIndicatorLayer;
    auto& indicator = range.AddComponent<ClickMeIndicatorHandler>();
    // Must be set before the handler's OnStart, which sets the sign to zero size.
    indicator.ClickMeIndicator = _clickMeIndicator;
    auto& sphere = range.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = _activationDistance;
    // Taps are ignored for the first two seconds. The stats window uses the same flag, so hiding
    // it also lifts this block.
    _isBlocked = true;
    StartRoutine(Unblock());
}

engine::Routine ClickableObjects::Unblock() {
    co_await engine::Wait(kBlockedAtStart);
    _isBlocked = false;
}

// Each object checks the tap for itself. The cheap tests come first, and the ray is cast only if
// nobody's activity, walking or story rules the tap out.
void ClickableObjects::OnUpdate() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (ClickableObjectController::IsAnyClickableObjectUsingByPlayer()) return;
    if (IsPlayerMoving()) return;
    if (BegController::IsStoryOngoing() && !MetaSceneController::IsInMetaHouse()) return;
    if (!IsRaycastHit(kRayLength) || !IsPlayerInRange()) return;
    // The player becomes the target before the resident is stopped, since OnNPCStoppedToUse clears
    // only a target that isn't the player.
    _targetTransform = _playerTransform;
    _targetAnimator = _playerAnimator;
    if (_npcUsingThis) {
        _npcUsingThis->StopMiniGame();
        // Ends a ResidentWalk or SettleInstantly still waiting here; its callback would otherwise
        // act on the new target, the player.
        StopAllRoutines();
    }
    OnActionTriggered();
}

void ClickableObjects::OnUsedByNPC(MetaSceneNPC* npc) {
    _npcUsingThis = npc;
    _targetTransform = npc ? &npc->transform() : nullptr;
    _targetAnimator = npc ? npc->Anim() : nullptr;
    OnActionTriggered();
}

void ClickableObjects::OnNPCStoppedToUse() {
    // The resident's television goes off when she leaves it.
    if (_clickableObjectType == Type::TV && _npcUsingThis)
        InvokeEvent(EventName::IsTVActive, false);
    _npcUsingThis = nullptr;
    // The player may have taken the object over already, in which case the target must stay.
    if (_targetTransform && _targetTransform != _playerTransform) _targetTransform = nullptr;
}

void ClickableObjects::OnMiniGameStopped(ClickableObjects*) {
    // Every object hears this event, whichever one was stopped, but only one with the player as
    // its target lets go; a resident's use goes on.
    if (_targetTransform && _targetTransform == _playerTransform) _targetTransform = nullptr;
}

void ClickableObjects::OnActionTriggered() {
    switch (_clickableObjectType) {
        // These types take the tap but start nothing here, while an unlisted value such as
        // Undefined throws.
        case Type::Cat:
        case Type::TrashCan:
        case Type::FindWallet:
            return;
        case Type::TV:
        case Type::Heater:
        case Type::Bed:
        case Type::Couch:
        case Type::FoldDress:
        case Type::Shower:
            StartRoutine(Activity());
            return;
        default:
            throw std::logic_error(fmt::format("Implement new clickable object type. ({})",
                                               engine::EnumToString(_clickableObjectType)));
    }
}

// Nothing in here waits: the walks and tweens it starts go on by themselves, and the rest of the
// sequence sits in their callbacks. The callbacks read _targetTransform when they run, so they act
// on whoever is the user by then.
engine::Routine ClickableObjects::Activity() {
    OnDecidedToUseThisMinigame();
    const glm::vec3 forward = transform().forward();
    switch (_clickableObjectType) {
        case Type::TV:
            FaceObject(kTurnTime);
            // The spot is 0.75 units in front of the screen side given by forward, wherever the
            // user came from.
            SettleToMiniGame(
                forward * 0.75f,
                [this] {
                    if (IsUsingByPlayer() || IsUsingByNPC())
                        InvokeEvent(EventName::IsTVActive, true);
                    // The move has changed the angle to the object, so the user turns to it once
                    // more.
                    FaceObject(kTurnTime);
                },
                false);
            break;
        case Type::Heater:
            FaceObject(kTurnTime);
            // Stops half a unit from the heater on the side the user came from, so no side of it
            // is preferred.
            SettleToMiniGame(
                NormDirToTarget() * 0.5f, [this] { CrossFade("Heater", 0.1f); }, false);
            break;
        case Type::FoldDress:
            FaceObject(kQuickTurnTime);
            SettleToMiniGame(
                NormDirToTarget() * 0.5f,
                [this] {
                    RotateUserTo(engine::EulerToQuat(-transform().eulerAngles()), kTurnTime);
                    CrossFade("Folding Dresses", 0.1f);
                    const engine::Camera* camera = SceneCamera::main();
                    InvokeEvent(
                        EventName::AchievementActionPerformed,
                        AchievementActionParameters{
                            AchievementType::MetaHouse_NumberOfFoldedShirt, MoneyValue::Level1,
                            1.0f, WardrobeHandler::DELAY_AFTER_ANIM * 0.5f,
                            camera ? camera->WorldToScreenPoint(MovementManager::CurrentPos())
                                   : glm::vec3(0.0f)});
                },
                false);
            break;
        case Type::Bed:
            if (_isCardboardBoxBed) {
                // This bed is entered in one jump: after the walk, rotation, pose and position are
                // all set without blending. At a yaw of 0 the user ends up at -90, lying across
                // the object's forward axis.
                ComeCloserBeforeStartingAction(
                    Horizontal(transform().position() + forward), [this] {
                        if (_targetTransform)
                            _targetTransform->SetRotation(
                                TurnedAboutY(transform().rotation(), -90));
                        CrossFade("Bed_Laying", 0.0f);
                        SettleToMiniGame(transform().right() * 0.25f, nullptr, true);
                    });
                break;
            }
            // The walk ends 0.75 units short of the bed on the user's side. The zero offset then
            // slides the user onto the bed's centre while the turn and the pose blend in.
            ComeCloserBeforeStartingAction(
                transform().position() + NormDirToTarget() * 0.75f, [this] {
                    RotateUserTo(TurnedAboutY(transform().rotation(), -90), kBedTurnTime);
                    CrossFade("Bed_Laying", 0.2f);
                    SettleToMiniGame(glm::vec3(0.0f), nullptr, false);
                });
            break;
        case Type::Couch:
            // Walks to one unit in front, then slides back to 0.1 while turning to the couch's own
            // facing, so the user sits with the back to it.
            ComeCloserBeforeStartingAction(Horizontal(transform().position() + forward), [this] {
                RotateUserTo(transform().rotation(), kTurnTime);
                CrossFade("Couch_Sitting", 0.1f);
                SettleToMiniGame(transform().forward() * 0.1f, nullptr, false);
            });
            break;
        case Type::Shower:
            ComeCloserBeforeStartingAction(Horizontal(transform().position() + forward), [this] {
                RotateUserTo(transform().rotation(), kTurnTime);
                CrossFade("TakeAShower", 0.1f);
                // The shower ends at the object's centre, reached from one unit in front.
                SettleToMiniGame(glm::vec3(0.0f), nullptr, false);
            });
            break;
        default:
            break;
    }
    co_return;
}

void ClickableObjects::OnDecidedToUseThisMinigame() {
    if (IsUsingByPlayer()) {
        // With the joystick off first, ClickableObjectController can't take the coming approach
        // for walking off and stop the activity it is about to register.
        InvokeEvent(EventName::DisableJoystick);
        InvokeEvent(EventName::ClickableObjectClicked, this);
        InvokeEvent(EventName::IsPlayerNavMeshAgentEnabled, true);
    } else if (_npcUsingThis) {
        _npcUsingThis->IsNavAgentEnabled(true);
    }
}

void ClickableObjects::ComeCloserBeforeStartingAction(glm::vec3 target, Arrival onComplete) {
    // The player is moved by whoever handles CharacterMovement, which gets the callback to run on
    // arrival. The resident has no such event and is watched frame by frame in ResidentWalk.
    if (_npcUsingThis && !IsUsingByPlayer()) {
        StartRoutine(ResidentWalk(target, std::move(onComplete)));
        return;
    }
    InvokeEvent(EventName::CharacterMovement,
                CharacterMovementParameters{target, std::move(onComplete), false});
}

engine::Routine ClickableObjects::ResidentWalk(glm::vec3 target, Arrival onComplete) {
    // Remembering who set out lets the loop notice when the resident is destroyed, leaves or is
    // replaced during the walk.
    engine::Ref<MetaSceneNPC> resident = _npcUsingThis;
    resident->IsNavAgentEnabled(true);
    resident->SetDestination(target);
    co_await engine::Wait(kResidentFirstLook);
    while (resident && _npcUsingThis == resident && !resident->IsReachedDestination())
        co_await engine::NextFrame();
    // Without this check an abandoned walk would still start the pose and move whoever uses the
    // object now.
    if (!resident || _npcUsingThis != resident) co_return;
    onComplete();
}

void ClickableObjects::SettleToMiniGame(glm::vec3 offset, Arrival onComplete, bool isInstant) {
    // The navigation agent is switched off before the transform is moved directly, so the two
    // don't compete for the position.
    const bool byPlayer = IsUsingByPlayer();
    if (byPlayer)
        InvokeEvent(EventName::IsPlayerNavMeshAgentEnabled, false);
    else if (_npcUsingThis)
        _npcUsingThis->IsNavAgentEnabled(false);
    if (!_targetTransform) return;
    engine::Transform& user = *_targetTransform;
    const glm::vec3 at = transform().position();
    // Only x and z come from the object; the user keeps their height. An object at (2, 0, 5) with
    // offset (0, 0, 0.75) and a user at height 0.1 gives (2, 0.1, 5.75).
    const glm::vec3 spot{at.x + offset.x, user.position().y, at.z + offset.z};
    if (isInstant) {
        user.SetPosition(spot);
        StartRoutine(SettleInstantly(std::move(onComplete)));
        return;
    }
    // The tween can outlive the object or its user, so the callback holds references it can test
    // instead of raw pointers.
    engine::Ref<ClickableObjects> self(this);
    engine::Ref<engine::Transform> userRef(&user);
    engine::Tweens::Move(user, spot, kSettleSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, userRef, onComplete = std::move(onComplete)] {
            // The user may have changed during the slide. In that case neither the pose nor the
            // activity starts.
            if (!self || !userRef || !self->IsUser(userRef.Get())) return;
            if (onComplete) onComplete();
            if (self->IsUsingByPlayer()) self->Begin();
        });
}

engine::Routine ClickableObjects::SettleInstantly(Arrival onComplete) {
    // Lets three frames end at the new position before the callback and Begin run.
    for (int frame = 0; frame < kInstantSettleFrames; ++frame) co_await engine::EndOfFrame();
    if (onComplete) onComplete();
    if (IsUsingByPlayer()) Begin();
}

void ClickableObjects::Begin() {
    BegController::SetIsStoryOngoing(true);
    // ClickableObjectController stores the player's position on this event, so it must follow the
    // settling; raised earlier, the slide itself would count as walking off.
    InvokeEvent(EventName::EnableJoystick);
    InvokeEvent(EventName::MiniGameStarted, this);
}

void ClickableObjects::FaceObject(float duration) {
    if (!_targetTransform) return;
    engine::Tweens::LookAt(*_targetTransform, LookAtTransform(), duration,
                           engine::AxisConstraint::Y);
}

void ClickableObjects::RotateUserTo(const glm::quat& rotation, float duration) {
    if (_targetTransform) engine::Tweens::RotateQuaternion(*_targetTransform, rotation, duration);
}

void ClickableObjects::CrossFade(std::string_view state, float transition) {
    if (_targetAnimator) _targetAnimator->CrossFade(state, transition);
}

glm::vec3 ClickableObjects::Horizontal(const glm::vec3& point) const {
    // Gives walking targets the user's height, so an object's raised or sunken pivot doesn't lift
    // the destination off the user's level.
    return {point.x, _targetTransform ? _targetTransform->position().y : point.y, point.z};
}

}  // namespace game
