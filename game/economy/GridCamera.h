#pragma once

#include "engine/core/Component.h"
#include "engine/rendering/Camera.h"

namespace game {

// Publishes the camera that renders the board.
class GridCamera : public engine::Component {
public:
    // The camera of the newest GridCamera of the run; null when none.
    static engine::Camera* main();

protected:
    void OnCreate() override;
};

}  // namespace game
