#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Camera;
class Material;
class Projector;
class RenderTexture;
class Texture;
}  // namespace engine

namespace game {

// A cheap soft shadow under a followed object: the camera on this object renders the casting
// layers into a small one-channel texture that the projector on this object casts onto the
// ground through the shadow material.
class FastShadow : public engine::Component {
public:
    enum class AntiAliasing : std::int32_t { None = 1, Samples2 = 2, Samples4 = 4, Samples8 = 8 };

    static constexpr const char* kShader = "Ombra/Projector/ProjectorShadow";

    // Scene values
    engine::Ref<engine::Transform> FollowTarget;  // none: the object tagged "Player"
    int LayerCaster = 0;
    int LayerIgnoreReceiver = 0;
    glm::vec2 Size{1024.0f, 1024.0f};
    AntiAliasing RTAntiAliasing = AntiAliasing::None;
    glm::vec4 Color{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<engine::Texture> FalloffTex;
    float Intensity = 0.5f;
    // The shadow camera's Euler angles; z is also its distance from the target along its own
    // forward axis.
    glm::vec3 Direction{50.0f, -30.0f, -20.0f};
    float ProjectionSize = 10.0f;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void SetUpProjector();
    void SetUpCamera();

    engine::Ref<engine::Camera> shadowCam;
    engine::Ref<engine::Projector> projector;
    std::shared_ptr<engine::Material> shadowMat;
    std::shared_ptr<engine::RenderTexture> shadowRT;
};

}  // namespace game
