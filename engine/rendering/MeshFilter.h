#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

// Holds the mesh an object shows, by its resource name.
class MeshFilter : public Component {
public:
    std::string mesh;
};

}  // namespace engine
