#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Material;

// Projects its material along its object's forward (+z) axis onto whatever lies in its frustum,
// except objects on the layers it ignores.
class Projector : public Component {
public:
    // Scene values
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;  // vertical, in degrees
    float aspectRatio = 1.0f;   // width over height
    bool orthographic = false;
    float orthographicSize = 10.0f;  // half the projection's height in world units
    int ignoreLayers = 0;            // a layer mask
    std::shared_ptr<Material> material;

    // Whether the projection falls on a point of an object on that layer.
    bool Covers(const glm::vec3& world, int layer) const;
};

}  // namespace engine
