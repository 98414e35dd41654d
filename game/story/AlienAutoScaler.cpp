/*
 * Each enable sets the parent's local scale to one uniform product; without a parent nothing
 * happens.
 */
#include "game/story/AlienAutoScaler.h"

#include "engine/core/GameObject.h"

namespace game {

void AlienAutoScaler::OnEnable() {
    if (engine::Transform* parent = transform().parent())
        parent->SetLocalScale(glm::vec3(_defaultScale * _scaleMultiplier));
}

}  // namespace game
