#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/rendering/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On };

// Draws the mesh of its object's MeshFilter while enabled; disabling it hides the mesh and leaves
// the object and its children as they are.
class MeshRenderer : public Component {
public:
    // Scene values
    Material material;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;

    // The world box around the drawn mesh; an empty box at the object without a mesh.
    Bounds bounds() const;
};

}  // namespace engine
