#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Lines and spheres drawn for development views. They are recorded only while switched on (a
// development host switches them on), and each frame's drawings replace the last frame's.
class DebugDraw {
public:
    struct Line {
        glm::vec3 start;
        glm::vec3 end;
        glm::vec4 color;
    };
    struct Sphere {
        glm::vec3 center;
        float radius;
        glm::vec4 color;
    };

    static bool enabled();  // off until switched on
    static void SetEnabled(bool enabled);
    static void DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& color);
    static void DrawSphere(const glm::vec3& center, float radius, const glm::vec4& color);
    // What this frame has drawn so far.
    static const std::vector<Line>& Lines();
    static const std::vector<Sphere>& Spheres();
};

}  // namespace engine
