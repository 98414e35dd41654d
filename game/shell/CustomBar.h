#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"
#include "game/framework/TapTiming.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
class UIRect;
}  // namespace engine

namespace game {

// A timing bar whose value is how close a moving object has come to its target: the closer, the
// fuller. The player taps to stop it; the value is graded into three bands and complimented.
class CustomBar : public ScriptBase {
public:
    // Scene values
    engine::Ref<TapTiming> tapTiming;  // of the custom type
    glm::vec2 beginAnchorPos{0.0f};
    glm::vec2 endAnchorPos{0.0f};
    engine::Ref<engine::UIRect> point1Transform;
    engine::Ref<engine::UIRect> point2Transform;
    std::vector<engine::Ref<engine::Image>> red;
    std::vector<engine::Ref<engine::Image>> yellow;
    std::vector<engine::Ref<engine::Image>> green;
    std::vector<engine::Ref<engine::Transform>> pointer;
    // Has a canvas group; children 1, 2 and 3 praise the best, middle and worst band.
    engine::Ref<engine::Transform> compliment;
    engine::Ref<engine::Text> tapTo;  // the "tap" prompt
    engine::Ref<engine::CanvasGroup> blackBG;

    static constexpr float kBestAbove = 0.886f;
    static constexpr float kMiddleAbove = 0.48f;

    // The last bar created.
    static engine::Ref<CustomBar>& Instance();

    void Show();
    void Hide(float delay);
    void StartOver();
    void SetText(const std::string& text);
    void SetEvent(const FloatEvent& decisionEvent);
    void SetTapTimingValue(float value);
    void SetBarPosition(float value);
    void DecisionComplete(float value);
    // Follows player's distance to target until the decision; customEventSet, when given,
    // becomes the decision's listeners.
    void SetCalculations(engine::Ref<engine::Transform> player, glm::vec3 target, float maxDistance,
                         float buffer, const FloatEvent* customEventSet = nullptr);
    // Hide the bar and decide 0 the first frame the value is 0.
    void StopOnZero() { stopOnZero = true; }

    // 1 within buffer of the target, 0 at or beyond maxDistance, eased in between.
    static float DistanceValue(float distance, float maxDistance, float buffer);

protected:
    void OnCreate() override;

private:
    void HideTapTo();
    void Fade(float alpha, float delay);
    engine::Routine FollowDistance(engine::Ref<engine::Transform> player, glm::vec3 target,
                                   float maxDistance, float buffer);

    engine::RoutineHandle distanceRoutine_;
    bool stopOnZero = false;
    bool decisionSet = false;
};

}  // namespace game
