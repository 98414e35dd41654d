/*
 * Enabled cameras register in a list held by the current player, and Live picks one from it. In
 * each late update the brain takes the live camera's State, mixes it with the pose captured at the
 * last change of camera, adds noise and writes the result to its own transform and Camera. Because
 * that captured pose is the one the scene camera really had, a change in the middle of a blend
 * starts from there without a jump.
 */
#include "engine/cameras/VirtualCamera.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct VirtualCameras {
    std::vector<Ref<VirtualCamera>> enabled;
    std::uint64_t activations = 0;
};

VirtualCameras& Cameras() {
    return Player::Current().Module<VirtualCameras>();
}

glm::quat Aim(const glm::vec3& from, const glm::vec3& to, const glm::quat& otherwise) {
    const glm::vec3 direction = to - from;
    // A direction this short can't be normalized reliably, so the caller's rotation is kept.
    if (glm::length(direction) < 1e-6f) return otherwise;
    glm::vec3 forward = glm::normalize(direction);
    // Looking almost straight up or down, the y axis would be nearly parallel to forward and fix
    // no sideways axis, so z serves as up.
    const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(forward, up);
}

}  // namespace

void VirtualCamera::OnEnable() {
    auto& cameras = Cameras();
    // Enabling a camera again gives it a higher number, so it then wins ties of priority.
    activation_ = ++cameras.activations;
    cameras.enabled.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase_if(Cameras().enabled,
                  [this](const Ref<VirtualCamera>& c) { return c.Get() == this; });
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* live = nullptr;
    for (const Ref<VirtualCamera>& camera : Cameras().enabled) {
        if (!camera || !camera->isActiveAndEnabled()) continue;
        if (!live || camera->priority > live->priority ||
            (camera->priority == live->priority && camera->activation_ > live->activation_))
            live = camera.Get();
    }
    return live;
}

CameraPose VirtualCamera::State() const {
    CameraPose pose;
    const Transform& self = transform();
    pose.rotation = self.rotation();
    pose.position = self.position();
    // Framing comes before aiming because the composer looks from the framed position. With no
    // rotation, a target at the origin and a distance of 10, the camera stands at z = -10.
    if (framing.enabled && follow)
        pose.position =
            follow->position() - (pose.rotation * glm::vec3(0, 0, 1)) * framing.cameraDistance;
    if (hasComposer && lookAt)
        pose.rotation = Aim(pose.position,
                            lookAt->position() + lookAt->rotation() * composer.trackedObjectOffset,
                            pose.rotation);
    pose.fieldOfView = lens.fieldOfView;
    return pose;
}

// The brain -----------------------------------------------------------------------------------

CameraPose CameraBrain::Current() const {
    CameraPose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    if (const Camera* camera = GetComponent<Camera>()) pose.fieldOfView = camera->fieldOfView;
    return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

void CameraBrain::OnLateUpdate() {
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) {
        live_ = nullptr;
        return;
    }
    if (live != live_.Get()) {
        // Read before live_ is replaced: with no previous camera left to blend from, the new one
        // is cut to.
        const bool first = !live_;
        live_ = live;
        blendFrom_ = Current();
        blendElapsed_ = 0.0f;
        blendLength_ = first ? 0.0f : defaultBlend;
    }
    CameraPose pose = live->State();
    if (blendElapsed_ < blendLength_) {
        blendElapsed_ += Time::deltaTime();
        // Half a second into a 2 second blend the ratio is 0.25, which the sine ease turns into
        // about 0.15. The clamp holds the last step at the target pose.
        const float t = EvaluateEase(
            Ease::InOutSine, std::clamp(blendElapsed_ / blendLength_, 0.0f, 1.0f), 1.70158f, 0.0f);
        pose.position = glm::mix(blendFrom_.position, pose.position, t);
        pose.rotation = glm::slerp(blendFrom_.rotation, pose.rotation, t);
        pose.fieldOfView = blendFrom_.fieldOfView + (pose.fieldOfView - blendFrom_.fieldOfView) * t;
    }
    const NoiseSettings& noise = live->noise;
    if (noise.amplitudeGain != 0.0f && noise.frequencyGain != 0.0f) {
        noiseTime_ += Time::deltaTime();
        const float swing =
            noise.amplitudeGain * std::sin(2.0f * 3.14159265f * noise.frequencyGain * noiseTime_);
        // Multiplied on the right, after the blend, so the shake turns about the camera's own axes
        // and keeps its full size during a blend.
        pose.rotation = pose.rotation * EulerToQuat({swing, swing * 0.5f, 0.0f});
    }
    Apply(pose);
}

}  // namespace engine
