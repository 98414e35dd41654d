#pragma once

#include "engine/core/Component.h"
#include "engine/rendering/Mesh.h"

#include <memory>
#include <string>

namespace engine {

// Holds the mesh an object shows: by its resource name, or a mesh built in code.
class MeshFilter : public Component {
public:
    std::string mesh;
    // Shared with whatever else shows it; a replaced one goes when the last holder lets go.
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace engine
