#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"
#include "game/framework/Singleton.h"

#include <glm/glm.hpp>

#include <deque>
#include <string>

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

// Floats a text (an amount of money) up from a point of the scene.
class TextFloater : public engine::Component {
public:
    // Scene values
    engine::Prefab floatingTextPrefab;  // a text element
    engine::Ref<engine::GameObject> _parentOfFloatingTexts;

    static engine::Ref<TextFloater>& Instance() { return InstanceOf<TextFloater>(); }

    void Float(const std::string& text, const glm::vec3& worldBeginPos, float duration);

protected:
    void OnCreate() override;

private:
    engine::Routine FloatRoutine(engine::Ref<engine::Text> label, glm::vec3 target, float duration);

    engine::Ref<engine::Camera> _mainCam;
    std::deque<engine::Ref<engine::Text>> _availableTexts;
};

}  // namespace game
