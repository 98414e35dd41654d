#include "game/framework/FastShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Projector.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/FindObjects.h"

#include <limits>

namespace game {

void FastShadow::OnCreate() {
    if (!FollowTarget)
        if (engine::GameObject* player = engine::FindWithTag("Player"))
            FollowTarget = &player->transform();

    shadowMat_ = std::make_shared<engine::Material>(kShader);
    shadowMat_->SetColor("_Color", Color);
    shadowMat_->SetTexture("_FalloffTex", FalloffTex);
    shadowMat_->SetFloat("_Intensity", Intensity);
    SetUpProjector();

    shadowRT_ = std::make_shared<engine::RenderTexture>(
        static_cast<int>(Size.x), static_cast<int>(Size.y), 0, engine::RenderTextureFormat::R8);
    shadowRT_->name = "ShadowRT";
    shadowRT_->antiAliasing = static_cast<int>(RTAntiAliasing);
    shadowRT_->filterMode = engine::FilterMode::Bilinear;
    shadowRT_->wrapMode = engine::TextureWrapMode::Clamp;
    shadowMat_->SetTexture("_ShadowTex", shadowRT_);
    SetUpCamera();
}

// Without a projector (or camera) the shadow cannot be drawn; the rest is still set up so the
// object behaves the same once the scene is mended.
void FastShadow::SetUpProjector() {
    projector_ = GetComponent<engine::Projector>();
    if (!projector_) {
        engine::Log::Error("Projector Component Missing!!");
        return;
    }
    projector_->orthographic = true;
    projector_->orthographicSize = ProjectionSize;
    projector_->aspectRatio = Size.y != 0.0f ? Size.x / Size.y : 1.0f;
    projector_->material = shadowMat_;
    projector_->ignoreLayers = LayerIgnoreReceiver;
}

void FastShadow::SetUpCamera() {
    shadowCam_ = GetComponent<engine::Camera>();
    if (!shadowCam_) {
        engine::Log::Error("Camera Component Missing!!");
        return;
    }
    shadowCam_->clearFlags = engine::CameraClearFlags::SolidColor;
    shadowCam_->backgroundColor = glm::vec4(0.0f);
    shadowCam_->orthographic = true;
    shadowCam_->orthographicSize = ProjectionSize;
    shadowCam_->depth = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    shadowCam_->cullingMask = LayerCaster;
    shadowCam_->targetTexture = shadowRT_;
}

void FastShadow::OnLateUpdate() {
    if (!FollowTarget) return;
    engine::Transform& self = transform();
    self.SetPosition(FollowTarget->position() + self.forward() * Direction.z);
    self.SetEulerAngles(Direction);
}

}  // namespace game
