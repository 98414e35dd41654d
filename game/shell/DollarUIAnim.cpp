/*
 * Turns each CoinEarned event into one icon burst, converting the stored start position to
 * viewport space through the main camera.
 */
#include "game/shell/DollarUIAnim.h"

#include "engine/rendering/Camera.h"

namespace game {

void DollarUIAnim::OnEnable() {
    AddEvent<&DollarUIAnim::PlayAnim>(EventName::CoinEarned);
}

void DollarUIAnim::OnStart() {
    mainCamera_ = engine::Camera::main();
}

void DollarUIAnim::PlayAnim() {
    if (!mainCamera_) mainCamera_ = engine::Camera::main();
    glm::vec2 viewport{0.0f};
    if (mainCamera_) {
        // Read before TakeBurst, which resets these parameters; with no camera the burst gets
        // viewport (0, 0).
        const Statics& next = Next();
        viewport = next.IsScreenPos ? mainCamera_->ScreenToViewportPoint(next.BeginWorldPosition)
                                    : mainCamera_->WorldToViewportPoint(next.BeginWorldPosition);
    }
    TakeBurst(mainCamera_.Get(), viewport).Play();
}

}  // namespace game
