#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class Image;
class Transform;
class UIRect;
}  // namespace engine

namespace game {

// A progress bar for recordings: how far the tracked object has come from where it started
// toward the end point (the object tagged "EndPoint").
class UIProgress : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::UIRect> playerIndicator;
    glm::vec2 beginPos{0.0f};  // the marker's anchored position at 0 %
    glm::vec2 endPos{0.0f};    // and at 100 %
    engine::Ref<engine::Image> fillImage;
    float fillBegin = 0.0f;
    float fillMax = 1.0f;
    engine::Ref<engine::Transform> trackObject;  // none: the first character of the scene
    engine::Ref<engine::Transform> endPoint;

    // Freezes the bar.
    void Stop();
    float Progress() const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    float beginDistance = 0.0f;
    bool setUp_ = false;
};

}  // namespace game
