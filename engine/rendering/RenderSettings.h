#pragma once

#include <glm/glm.hpp>

namespace engine {

// The scene's fog, drawn linearly from the start to the end distance. Off at first.
class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static glm::vec4 fogColor();
    static void SetFogColor(const glm::vec4& colour);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
};

}  // namespace engine
