#pragma once

#include "engine/core/Component.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

// Data-only classes the scenes carry; nothing reads them.

// A note for whoever edits the scene.
struct DocumentationData {
    std::string text;
};

class BoxPositionerUpdate : public engine::Component {
public:
    // Scene values
    glm::vec3 space{0.0f};
    glm::vec3 offset{0.0f};
    bool isPivot = false;
};

class FontSetter : public ScriptBase {};

class SROptions {};

}  // namespace game
