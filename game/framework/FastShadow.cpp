/*
 * Builds a shadow material, a render texture and the settings of this object's camera and
 * projector, then keeps the object placed relative to its target each late update. The camera
 * draws into shadowRT, shadowMat samples it, and the projector casts that material. OnCreate
 * therefore makes each resource before the setup step that hands it on.
 */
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
    // A target set in the scene wins; if no tagged object is found either, OnLateUpdate leaves
    // this object where it is.
    if (!FollowTarget)
        if (engine::GameObject* player = engine::FindWithTag("Player"))
            FollowTarget = &player->transform();

    shadowMat = std::make_shared<engine::Material>(kShader);
    shadowMat->SetColor("_Color", Color);
    shadowMat->SetTexture("_FalloffTex", FalloffTex);
    shadowMat->SetFloat("_Intensity", Intensity);
    SetUpProjector();

    shadowRT = std::make_shared<engine::RenderTexture>(
        static_cast<int>(Size.x), static_cast<int>(Size.y), 0, engine::RenderTextureFormat::R8);
    shadowRT->name = "ShadowRT";
    shadowRT->antiAliasing = static_cast<int>(RTAntiAliasing);
    shadowRT->filterMode = engine::FilterMode::Bilinear;
    shadowRT->wrapMode = engine::TextureWrapMode::Clamp;
    shadowMat->SetTexture("_ShadowTex", shadowRT);
    SetUpCamera();
}

// Without a projector (or camera) the shadow cannot be drawn; the rest is still set up so the
// object behaves the same once the scene is mended.
void FastShadow::SetUpProjector() {
    projector = GetComponent<engine::Projector>();
    if (!projector) {
        engine::Log::Error("Projector Component Missing!!");
        return;
    }
    projector->orthographic = true;
    projector->orthographicSize = ProjectionSize;
    // Width over height, so 1024 by 512 gives 2; a zero height falls back to a square instead of
    // dividing by zero.
    projector->aspectRatio = Size.y != 0.0f ? Size.x / Size.y : 1.0f;
    projector->material = shadowMat;
    projector->ignoreLayers = LayerIgnoreReceiver;
}

void FastShadow::SetUpCamera() {
    shadowCam = GetComponent<engine::Camera>();
    if (!shadowCam) {
        engine::Log::Error("Camera Component Missing!!");
        return;
    }
    shadowCam->clearFlags = engine::CameraClearFlags::SolidColor;
    shadowCam->backgroundColor = glm::vec4(0.0f);
    shadowCam->orthographic = true;
    // Must equal the projector's size, or the shadow would be cast larger or smaller than the area
    // the camera drew.
    shadowCam->orthographicSize = ProjectionSize;
    shadowCam->depth = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    shadowCam->cullingMask = LayerCaster;
    shadowCam->targetTexture = shadowRT;
}

void FastShadow::OnLateUpdate() {
    if (!FollowTarget) return;
    engine::Transform& self = transform();
    // With the default z of -20 the object sits 20 units behind the target, against its own
    // forward axis.
    self.SetPosition(FollowTarget->position() + self.forward() * Direction.z);
    self.SetEulerAngles(Direction);
}

}  // namespace game
