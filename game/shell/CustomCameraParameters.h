#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

#include <variant>

namespace engine {
class VirtualCamera;
}  // namespace engine

namespace game {

// What a close-up aims at: nothing, a transform, or a bone of the main character.
using CustomCameraTarget =
    std::variant<std::monostate, engine::Ref<engine::Transform>, engine::HumanBone>;

// The payload of SetCardUnlockCamera: one close-up shot.
struct CustomCameraParameters {
    engine::Ref<engine::VirtualCamera> vCam;  // none: the handler's own camera
    CustomCameraTarget target;
    float targetFOV = 45.0f;
    float setDuration = 1.5f;
    float unsetDuration = 0.0f;
    // The aim's offset from the target; without a target, Euler degrees added to the rotation.
    glm::vec3 lookOffset{0.0f};
    glm::vec3 customPosition{0.0f};  // zero: where the scene camera stands
    bool forced = false;             // also in a level's first 0.1 s
};

// The payload of SetCardUnlockNoise: a camera shake, (0, 0) to stop it.
struct NoiseParams {
    NoiseParams(float amplitudeGain, float frequencyGain)
        : AmplitudeGain(amplitudeGain), FrequencyGain(frequencyGain) {}
    float AmplitudeGain;
    float FrequencyGain;
};

}  // namespace game
