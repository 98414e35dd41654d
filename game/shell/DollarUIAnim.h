#pragma once

#include "game/framework/PerRun.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace game {

// The burst of diamond icons that flies into the HUD counter. For now only the next burst's
// parameters, which the producer of a gain sets just before the gain's bus event.
class DollarUIAnim : public ScriptBase {
public:
    // The run's, readable and writable by name.
    static glm::vec3& BeginWorldPosition() { return PerRun<Statics>().BeginWorldPosition; }
    // BeginWorldPosition is a screen point in pixels.
    static bool& IsScreenPos() { return PerRun<Statics>().IsScreenPos; }
    static int& InstantiateCount() { return PerRun<Statics>().InstantiateCount; }

private:
    struct Statics {
        glm::vec3 BeginWorldPosition{0.0f};
        bool IsScreenPos = false;
        int InstantiateCount = 1;
    };
};

}  // namespace game
