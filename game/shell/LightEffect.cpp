/*
 * On a LevelUp event, cuts the object's light to near dark and tweens it back to the intensity
 * recorded in OnStart.
 */
#include "game/shell/LightEffect.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Light.h"
#include "engine/tween/Tweens.h"

namespace game {

void LightEffect::OnEnable() {
    AddEvent<&LightEffect::OnLevelUp>(EventName::LevelUp);
}

void LightEffect::OnStart() {
    if (auto* light = GetComponent<engine::Light>()) defaultIntensity_ = light->intensity;
}

void LightEffect::OnLevelUp() {
    auto* light = GetComponent<engine::Light>();
    if (!light) return;
    // Two level-ups close together would otherwise leave two tweens writing the intensity. The
    // light waits 0.25 seconds, then recovers over 0.5.
    engine::Tweens::Kill(*light);
    light->intensity = kDark;
    engine::Tween::To(
        engine::TweenTarget::Of(*light), [light] { return light->intensity; },
        [light](float v) { light->intensity = v; }, defaultIntensity_, 0.5f)
        .SetDelay(0.25f)
        .SetEase(engine::Ease::OutBack);
}

}  // namespace game
