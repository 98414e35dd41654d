#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, in degrees
};

// Aims the camera at its look-at target plus the offset; the screen point is where the target
// sits in the frame (0.5, 0.5 the centre).
struct ComposerSettings {
    glm::vec3 trackedObjectOffset{0.0f};
    float screenX = 0.5f;
    float screenY = 0.5f;
};

// When on, keeps the camera cameraDistance behind its follow target along its own forward axis.
struct FramingSettings {
    bool enabled = false;
    float cameraDistance = 10.0f;
    float screenX = 0.5f;
    float screenY = 0.5f;
};

// Shakes the camera's aim: amplitude in degrees, frequency in cycles per second.
struct NoiseSettings {
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;
};

// Where a virtual camera asks the scene camera to be.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

// A shot the scene camera can take. Of the enabled virtual cameras on active objects, the one
// with the highest priority is live and a CameraBrain places the scene camera from it; between
// equal priorities the one activated last wins.
class VirtualCamera final : public Component {
public:
    // Scene values
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    LensSettings lens;
    bool hasComposer = true;
    ComposerSettings composer;
    FramingSettings framing;
    NoiseSettings noise;

    // The live camera now, or none.
    static VirtualCamera* Live();
    bool IsLive() const { return Live() == this; }
    // The pose this camera asks for now, before noise.
    CameraPose State() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    std::uint64_t activation_ = 0;
};

}  // namespace engine
