/*
 * Plays the small animations of a tab: a bounce of its icon and a sideways slide of its
 * background, each skipped when its transform is not set. Clicks start the show or hide routine,
 * which ends at its co_return.
 */
#include "game/meta/Paddle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void Paddle::OnStart() {
    StartRoutine(Show());  // the first frame's step, which ends at once as well
}

void Paddle::BouncePaddleIcon() {
    if (!_paddleIcon) return;
    // Starting from scale 1 makes the yoyo (0.1 s up to 1.4, 0.1 s back) end at normal size.
    _paddleIcon->SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(*_paddleIcon, 1.4f, 0.1f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void Paddle::GoTo(float xPos) {
    if (!_background) return;
    // Two moves would both write the background's x, so the running one goes first.
    engine::Tweens::Kill(engine::TweenTarget::Of(*_background));
    engine::Tweens::LocalMoveX(*_background, xPos, _durationPaddleMove)
        .SetEase(engine::Ease::InOutBack, 1.25f);
}

engine::Routine Paddle::Show() {
    co_return;
}

engine::Routine Paddle::Hide(float) {
    co_return;
}

void Paddle::OnPointerClick(const engine::PointerEventData&) {
    if (_isPointerBlocked) return;
    if (_currentPaddleState == PaddleState::Show)
        StartRoutine(Hide(0.0f));
    else if (_currentPaddleState == PaddleState::Hide)
        StartRoutine(Show());
}

}  // namespace game
