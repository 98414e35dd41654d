#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// Text drawn in the world at its object (a sign, a label over a prop) rather than on a canvas.
class TextMesh : public Component {
public:
    // Scene values
    std::string text;
    float characterSize = 1.0f;
    glm::vec4 color{1.0f};
};

}  // namespace engine
