#pragma once

#include "game/framework/PerRun.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace game {

// The burst of energy icons that flies into the HUD counter. For now only the next burst's
// parameters, which the producer of a gain sets just before the gain's bus event.
class EnergyUIAnim : public ScriptBase {
public:
    // The run's, readable and writable by name.
    static glm::vec3& BeginWorldPosition() { return PerRun<Statics>().BeginWorldPosition; }
    static int& InstantiateCount() { return PerRun<Statics>().InstantiateCount; }

private:
    struct Statics {
        glm::vec3 BeginWorldPosition{0.0f};
        int InstantiateCount = 1;
    };
};

}  // namespace game
