#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, in degrees
};

// A virtual camera's settings: what it follows and looks at and its lens. Choosing the live
// camera by priority is not part of it.
class VirtualCamera : public Component {
public:
    // Scene values
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    LensSettings lens;
};

}  // namespace engine
