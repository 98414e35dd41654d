#pragma once

#include "game/framework/ScriptBase.h"
#include "game/framework/TouchType.h"

#include <glm/glm.hpp>

#include <deque>

namespace game {

// Follows one finger at a time (the one that began last) and reads its touch as a tap, a
// tap-and-hold or a swipe: PlayerInputActive with the reading on every held frame and
// PlayerInputDecided once when the finger is lifted. Reading is off from each level end until
// 0.1 s after the next level begin.
class MultiTouchHandler : public ScriptBase {
public:
    // Scene values
    float minSwipeMagnitude = 0.04f;  // shortest swipe, as a fraction of the screen width

    // The run's reading, readable and writable by name. Screen pixels, origin at the bottom
    // left, y up.
    static glm::vec2& BeginPosition();
    static glm::vec2& CurrentPosition();
    static glm::vec2& PreviousPosition();
    static glm::vec2 TouchDelta() { return CurrentPosition() - PreviousPosition(); }
    static float& TouchEndSpeed();
    static float& ScreenSpaceRatio();
    static glm::vec3& InputDirection();

    // The screen position (z = 0) of that finger's touch, or of the first touch when the finger
    // has none. Throws std::out_of_range when no touch is on the screen.
    static glm::vec3 GetTouchPositionByFinger(int fingerID);

protected:
    void OnEnable() override;

private:
    void OnTouchBegin(int fingerId);
    void OnTouchHold(int fingerId);
    void OnTouchEnd(int fingerId);
    void OnLevelBegin();
    void OnLevelEnd();
    engine::Routine ActivateInputAfter(float seconds);
    TouchType Classify(int fingerId);
    void MeasureTouchEndSpeed();

    int activeFinger = 0;
    float beginTime = 0.0f;
    bool inputActive = true;
    std::deque<glm::vec2> beginPositionQueue;
};

}  // namespace game
