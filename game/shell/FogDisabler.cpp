/*
 * Hooks the pre- and post-render callbacks of the camera on the same object, so fog is switched
 * off just for that camera's draw.
 */
#include "game/shell/FogDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderSettings.h"

namespace game {

void FogDisabler::OnEnable() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->onPreRender.AddListener<&FogDisabler::OnPreRender>(this);
        camera->onPostRender.AddListener<&FogDisabler::OnPostRender>(this);
    }
}

void FogDisabler::OnDisable() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->onPreRender.RemoveListener<&FogDisabler::OnPreRender>(this);
        camera->onPostRender.RemoveListener<&FogDisabler::OnPostRender>(this);
    }
}

void FogDisabler::OnPreRender() {
    // Captured at each render, so a fog change made between frames is the value put back
    // afterwards.
    revertFogState_ = engine::RenderSettings::fog();
    engine::RenderSettings::SetFog(false);
}

void FogDisabler::OnPostRender() {
    engine::RenderSettings::SetFog(revertFogState_);
}

}  // namespace game
