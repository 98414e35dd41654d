#pragma once

#include "engine/core/GameObject.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

// The payload of a screen message. A colour of (0, 0, 0, 0) asks for the default colour.
struct ScreenMessageParameters {
    std::string message;
    float duration = 0.0f;
    bool isPositive = false;
    glm::vec4 Bg{0.0f};
    glm::vec4 Fg{0.0f};
};

// A toast panel with a coloured background shown for a while.
class ScreenMessage : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> messageObj;
    engine::Ref<engine::Text> tmpText;
    glm::vec4 defaultBgColor{0.0f, 0.0f, 0.0f, 0.8f};
    glm::vec4 positiveColor{0.3f, 1.0f, 0.3f, 1.0f};
    glm::vec4 negativeColor{1.0f, 0.3f, 0.3f, 1.0f};

    static void ShowScreenMessage(std::string message, float duration, bool isPositive,
                                  glm::vec4 bg, glm::vec4 fg);

    void ShowMessage(const Payload& payload);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace game
