#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "game/framework/PerRun.h"

namespace game {

// Publishes the camera on its object as the scene camera that the game's code reads.
class SceneCamera : public engine::Component {
public:
    // The camera of the newest SceneCamera; null when there is none.
    static engine::Camera* main() { return _sceneCamera().Get(); }

protected:
    void OnCreate() override { _sceneCamera() = GetComponent<engine::Camera>(); }

private:
    struct Statics {
        engine::Ref<engine::Camera> _sceneCamera;
    };
    // The run's.
    static engine::Ref<engine::Camera>& _sceneCamera() { return PerRun<Statics>()._sceneCamera; }
};

}  // namespace game
