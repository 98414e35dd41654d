#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Image;
}

namespace game {

// For screen recordings: while E is held, a hand follows the pointer and presses with it.
class VideoRecordHand : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Image> HandForTutorial;
    glm::vec3 mouseOffset{0.0f};

    static constexpr float kPressedScale = 0.85f;

protected:
    void OnUpdate() override;
};

}  // namespace game
