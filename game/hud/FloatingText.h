#pragma once

#include "engine/core/Component.h"
#include "engine/scene/Resources.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PerRun.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

// Floats a text between two screen points (the achievement rewards). Its state is the run's;
// each scene's component rebuilds the pool on its first frame.
class FloatingText : public engine::Component {
public:
    static void FloatText_UI(std::optional<std::string> text, const glm::vec3& startPosUI,
                             const glm::vec3& endPosUI, float duration,
                             std::function<void()> onComplete);
    static void FloatText_World(std::optional<std::string> text, const engine::Camera& camera,
                                const glm::vec3& startPosWorld, const glm::vec3& endPosUI,
                                float duration, std::function<void()> onComplete);

protected:
    void OnStart() override;

private:
    struct Statics {
        ObjectPool<engine::Text> _pool;
        int poolGeneration = 0;  // which pool a floating copy came from
        engine::Prefab floatingTextTemplate;
    };
    // The run's.
    static Statics& State() { return PerRun<Statics>(); }
};

}  // namespace game
