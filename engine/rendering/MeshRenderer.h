#pragma once

#include "engine/core/Component.h"
#include "engine/rendering/Material.h"

namespace engine {

// Draws the mesh of its object's MeshFilter while enabled; disabling it hides the mesh and leaves
// the object and its children as they are.
class MeshRenderer : public Component {
public:
    // Scene values
    Material material;
};

}  // namespace engine
