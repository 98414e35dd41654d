#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "game/framework/PerRun.h"
#include "game/framework/ScriptBase.h"
#include "game/shell/IconBurst.h"

#include <glm/glm.hpp>

namespace game {

// The HUD component of one currency's fly-to-counter bursts. The producer of a gain sets the next
// burst's parameters just before the gain's bus event; one burst uses them up, so the next gain
// starts from the defaults unless its producer sets them again.
template <class Currency>
class FlyToCounterAnim : public ScriptBase {
public:
    // Scene values
    engine::Prefab uiIcon;
    engine::Transform* uiIconTarget = nullptr;
    float beginScale = 1.0f;

    // The run's, readable and writable by name.
    static glm::vec3& BeginWorldPosition() { return Next().BeginWorldPosition; }
    static int& InstantiateCount() { return Next().InstantiateCount; }
    static bool& UseCustomTarget() { return Next().UseCustomTarget; }
    static engine::Ref<engine::Transform>& CustomEndTarget() { return Next().CustomEndTarget; }
    // The next burst flies to endTarget instead of the HUD icon.
    static void SetCustomTarget(engine::Transform* endTarget) {
        UseCustomTarget() = true;
        CustomEndTarget() = endTarget;
    }

protected:
    struct Statics {
        glm::vec3 BeginWorldPosition{0.0f};
        bool IsScreenPos = false;
        int InstantiateCount = 1;
        bool UseCustomTarget = false;
        engine::Ref<engine::Transform> CustomEndTarget;
    };
    static Statics& Next() { return PerRun<Statics>(); }

    // The next burst under this object, seen through camera; the parameters return to their
    // defaults.
    IconBurst TakeBurst(engine::Camera* camera, glm::vec2 viewport) {
        Statics& next = Next();
        IconBurst burst;
        burst.parent = &transform();
        burst.icon = uiIcon;
        burst.target = uiIconTarget;
        burst.beginScale = beginScale;
        burst.count = next.InstantiateCount;
        burst.viewport = viewport;
        if (next.UseCustomTarget) {
            burst.customTarget = next.CustomEndTarget;
            burst.camera = camera;
        }
        next = Statics{};
        return burst;
    }
};

}  // namespace game
