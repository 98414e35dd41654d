/*
 * Turns close-up requests into events and plays them on a virtual camera. SetCamera packs its
 * arguments into one payload; Set, listening for it, starts the camera from the scene camera's
 * view, aims and zooms it, and raises its priority above the last one given out. Overlapping
 * requests form a chain that shares one release timer, one list of raised cameras and one flag for
 * hidden cards, so the newest request decides when all of it is undone.
 */
#include "game/shell/CustomCamera.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BegCamera.h"
#include "game/economy/GridManager.h"
#include "game/framework/Events.h"
#include "game/framework/TweenExtensions.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/StoryBase.h"

#include <glm/gtx/norm.hpp>

namespace game {
namespace {

void Raise(CustomCameraTarget target, glm::vec3 lookAtOffset, float targetFOV, float setDuration,
           float unsetDuration, engine::VirtualCamera* customVCam, glm::vec3 customPosition,
           bool forced) {
    Events::InvokeEvent(
        EventName::SetCardUnlockCamera,
        CustomCameraParameters{customVCam, std::move(target), targetFOV, setDuration, unsetDuration,
                               lookAtOffset, customPosition, forced});
}

engine::Transform* PlayerTransform() {
    engine::GameObject* player = engine::FindWithTag("Player");
    return player ? &player->transform() : nullptr;
}

engine::Transform* Bone(engine::HumanBone bone) {
    engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator();
    return animator ? animator->GetBoneTransform(bone) : nullptr;
}

}  // namespace

void CustomCamera::SetCamera(engine::Transform* target, glm::vec3 lookAtOffset, float targetFOV,
                             float setDuration, float unsetDuration,
                             engine::VirtualCamera* customVCam, glm::vec3 customPosition,
                             bool forced) {
    CustomCameraTarget aim;
    // A null target stays the empty alternative, which Set treats as no aim and not as a lost
    // transform.
    if (target) aim = engine::Ref<engine::Transform>(target);
    Raise(std::move(aim), lookAtOffset, targetFOV, setDuration, unsetDuration, customVCam,
          customPosition, forced);
}

void CustomCamera::SetCamera(engine::HumanBone target, glm::vec3 lookAtOffset, float targetFOV,
                             float setDuration, float unsetDuration,
                             engine::VirtualCamera* customVCam, glm::vec3 customPosition,
                             bool forced) {
    Raise(target, lookAtOffset, targetFOV, setDuration, unsetDuration, customVCam, customPosition,
          forced);
}

void CustomCamera::SetNoise(float, float, float) {}

// The shot ----------------------------------------------------------------------------------

void CustomCameraFunctions::OnCreate() {
    vCam = GetComponent<engine::VirtualCamera>();
    if (engine::Camera* scene = SceneCamera::main()) sceneCameraTransform = &scene->transform();
    player = PlayerTransform();
}

void CustomCameraFunctions::OnEnable() {
    AddEvent<&CustomCameraFunctions::Set>(EventName::SetCardUnlockCamera);
    AddEvent<&CustomCameraFunctions::SetNoise>(EventName::SetCardUnlockNoise);
}

void CustomCameraFunctions::OnStart() {
    StartRoutine(PlaceBehindPlayer());
}

engine::Routine CustomCameraFunctions::PlaceBehindPlayer() {
    if (vCam) {
        if (targetType == TargetType::HumanBodyBone) vCam->follow = Bone(trackBone);
        if (targetType == TargetType::Transform) vCam->follow = trackTransform;
        vCam->lookAt = player;
    }
    co_await engine::EndOfFrame();
    if (player) transform().SetPosition(player->position() + glm::vec3(0.0f, 0.8f, -3.0f));
}

void CustomCameraFunctions::Set(const Payload& payload) {
    if (!payload.Is<CustomCameraParameters>()) return;
    const auto& request = payload.As<CustomCameraParameters>();
    if (StoryBase::LevelTime() < 0.1f && !request.forced) return;
    engine::VirtualCamera* cam = request.vCam ? request.vCam.Get() : vCam.Get();
    if (!cam) {
        engine::Log::Warning("A close-up on '{}' has no virtual camera", gameObject().name());
        return;
    }
    engine::Camera* scene = SceneCamera::main();
    if (scene) cam->lens.fieldOfView = scene->fieldOfView;
    // (0, 0, 0) counts as not given, and so does a vector shorter than 0.00001, whose squared
    // length is below 1e-10.
    const bool custom = glm::length2(request.customPosition) >= 1e-10f;
    if (custom)
        cam->transform().SetPosition(request.customPosition);
    else if (scene)
        cam->transform().SetPosition(scene->transform().position());
    if (scene) cam->transform().SetRotation(scene->transform().rotation());

    engine::Transform* aim = nullptr;
    if (const auto* t = std::get_if<engine::Ref<engine::Transform>>(&request.target))
        aim = t->Get();
    if (const auto* bone = std::get_if<engine::HumanBone>(&request.target)) {
        aim = Bone(*bone);
        if (!aim) engine::Log::Warning("A close-up's bone {} is missing", static_cast<int>(*bone));
    }
    // With no target the offset turns the view copied above, so this has to follow SetRotation: a
    // scene yaw of 90 and an offset of (0, 15, 0) give 105. A missing bone does not come here and
    // keeps the copied rotation.
    if (std::holds_alternative<std::monostate>(request.target))
        cam->transform().SetEulerAngles(cam->transform().eulerAngles() + request.lookOffset);
    cam->lookAt = aim;
    cam->composer.trackedObjectOffset = request.lookOffset;

    // A shot taken over mid-zoom zooms from where it stands, not from the older tween's end.
    engine::Tweens::Kill(*cam);
    TweenExtensions::DOFOV(*cam, request.targetFOV, request.setDuration)
        .SetEase(engine::Ease::OutBack, kSetEaseOvershoot);

    // The counter is shared through BegCamera and grows with each shot: at 12 this camera gets 13,
    // above those that took 12 or less.
    BegCamera::SetCurrentPriority(BegCamera::CurrentPriority() + 1);
    cam->priority = BegCamera::CurrentPriority();
    raised_.emplace_back(cam);

    // If an earlier request of the chain hid the cards, the flag stays set although the grid is no
    // longer shown now, so they still come back at the end.
    if (GridManager::IsGridShown()) {
        hiddenByThis = true;
        InvokeEvent(EventName::ShowCards, false);
    }
    // The old timer is dropped, but not its cameras: a shot at 0 s due at 1.5 s, followed at 1 s
    // by one lasting 2.5 s, leaves both raised until 3.5 s.
    if (release_) StopRoutine(release_);
    release_ = StartRoutine(Release(request.setDuration + request.unsetDuration));
}

engine::Routine CustomCameraFunctions::Release(float delay) {
    co_await engine::Wait(delay);
    // The handle, the list and the flag are reset before the event goes out, so a listener that
    // asks for a new shot starts a fresh chain and does not stop this routine while it runs.
    release_ = {};
    for (const engine::Ref<engine::VirtualCamera>& cam : raised_)
        if (cam) cam->priority = 0;
    raised_.clear();
    if (hiddenByThis) {
        hiddenByThis = false;
        InvokeEvent(EventName::ShowCards, true);
    }
}

void CustomCameraFunctions::SetNoise(const Payload& payload) {
    // Shakes go to this object's own camera, even if the running shot uses another, and the gains
    // stay until something sets them again.
    if (!payload.Is<NoiseParams>() || !vCam) return;
    const auto& noise = payload.As<NoiseParams>();
    vCam->noise.amplitudeGain = noise.AmplitudeGain;
    vCam->noise.frequencyGain = noise.FrequencyGain;
}

void CameraTargetSetter::OnStart() {
    auto* cam = GetComponent<engine::VirtualCamera>();
    engine::Transform* target = PlayerTransform();
    if (!cam || !target) return;
    // A switch that is off leaves that binding as it was set on the camera.
    if (setFollow) cam->follow = target;
    if (setLookAt) cam->lookAt = target;
}

}  // namespace game
