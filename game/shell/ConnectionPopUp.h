#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The offline warning: looks at the device's internet reachability every 2 s and shows or hides
// its pop-up.
class ConnectionPopUp : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::GameObject>
        connectionPopUp;  // has a canvas group; its first child is the panel
    float connectionCheckDelay = 0.5f;

    static constexpr float kCheckInterval = 2.0f;

    void ShowPopUp();
    void HidePopUp();
    bool IsShown() const { return isShown; }

protected:
    void OnStart() override;

private:
    engine::Routine CheckConnection();
    void KillTweens() const;

    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<engine::Transform> panel_;
    bool isShown = false;
};

}  // namespace game
