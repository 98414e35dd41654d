/*
 * Looks up the light intensity and the active environments for a story index, then applies them to
 * the scene at start. SetMap and EnvironmentSlot share one lookup, so they can't disagree.
 */
#include "game/shell/MapEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/RenderSettings.h"
#include "game/shell/LevelFlow.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

struct Map {
    float intensity;
    std::vector<int> active;
};

Map MapOf(int b) {
    if (b <= 0) return {1.5f, {0}};
    if (b <= 2) return {1.7f, {1}};
    if (b == 3) return {1.7f, {2}};
    // Two environments stay on here. Their order matters: EnvironmentSlot returns the first, 4.
    if (b == 4) return {1.7f, {4, 3}};
    if (b == 5) return {1.7f, {4}};
    return {1.7f, {5}};
}

}  // namespace

int MapEnabler::EnvironmentSlot(int b) {
    return MapOf(b).active.front();
}

void MapEnabler::OnStart() {
    SetMap(LevelFlow::GetBaseLevelForStory());
}

void MapEnabler::SetMap(int b) {
    const Map map = MapOf(b);
    if (directionalLight) directionalLight->intensity = map.intensity;
    // Below index 5 the fog isn't touched, and its distances change only from 6 up. Dividing by
    // 255 turns 156 into about 0.61.
    if (b == 5) engine::RenderSettings::SetFogColor(glm::vec4(156, 115, 180, 255) / 255.0f);
    if (b > 5) {
        engine::RenderSettings::SetFogColor(glm::vec4(226, 175, 255, 255) / 255.0f);
        engine::RenderSettings::SetFogStartDistance(2.0f);
        engine::RenderSettings::SetFogEndDistance(20.0f);
    }
    // Slots not listed are switched off; unset entries are skipped.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (levels[static_cast<std::size_t>(i)])
            levels[static_cast<std::size_t>(i)]->SetActive(std::ranges::find(map.active, i) !=
                                                           map.active.end());
}

}  // namespace game
