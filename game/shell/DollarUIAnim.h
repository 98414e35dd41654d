#pragma once

#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace game {

// The burst of diamond icons that flies into the HUD counter. For now only the next burst's
// parameters, which the producer of a gain sets just before the gain's bus event.
class DollarUIAnim : public ScriptBase {
public:
    static inline glm::vec3 BeginWorldPosition{0.0f};
    // BeginWorldPosition is a screen point in pixels.
    static inline bool IsScreenPos = false;
    static inline int InstantiateCount = 1;
};

}  // namespace game
