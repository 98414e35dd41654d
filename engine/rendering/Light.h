#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

enum class LightType { Spot, Directional, Point };

// A light's state; headless it lights nothing, and a desktop host draws with it.
class Light : public Component {
public:
    // Scene values
    LightType type = LightType::Point;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
