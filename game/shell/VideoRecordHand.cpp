/*
 * Eases the hand's scale and colour each frame towards shown while E is held and towards hidden
 * otherwise. Only the shown branch moves it, so on release it shrinks away where it last stood.
 */
#include "game/shell/VideoRecordHand.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

void VideoRecordHand::OnUpdate() {
    if (!HandForTutorial) return;
    engine::Transform& hand = HandForTutorial->transform();
    // The share of the gap closed this frame: 0.025 seconds gives 0.4, and frames of 1/16 second
    // or longer snap to the target.
    const float t = std::clamp(engine::Time::deltaTime() * 16.0f, 0.0f, 1.0f);
    if (!engine::Input::GetKey(engine::KeyCode::E)) {
        hand.SetLocalScale(glm::mix(hand.localScale(), glm::vec3(0.0f), t));
        HandForTutorial->color = glm::mix(HandForTutorial->color, glm::vec4(1, 1, 1, 0), t);
        return;
    }
    hand.SetLocalScale(glm::mix(hand.localScale(), glm::vec3(1.0f), t));
    hand.SetPosition(engine::Input::mousePosition() + mouseOffset);
    HandForTutorial->color = glm::mix(HandForTutorial->color, glm::vec4(1.0f), t);
    // Comes after the easing, so a press overrides this frame's eased scale.
    if (engine::Input::GetMouseButton(0)) hand.SetLocalScale(glm::vec3(kPressedScale));
    if (engine::Input::GetMouseButtonUp(0)) hand.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
