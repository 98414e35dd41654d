#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace game {

// The payload of ShowClickTutorial: the hint hand that moves from one screen point to another.
struct ClickTutorialParameters {
    bool isScreenPoint = true;
    glm::vec3 beginPoint{0.0f};
    glm::vec3 endPoint{0.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    float interval = 0.0f;
    engine::Ease ease = engine::Ease::InOutSine;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;
};

}  // namespace game
