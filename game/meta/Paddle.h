#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Transform;
}

namespace game {

// The quest tab at the side of the screen that carries the trophy icon. It stays where it is:
// its show and hide steps end at once, and the controller only grows and shrinks it.
class Paddle : public engine::Component, public engine::IPointerClickHandler {
public:
    enum class PaddleState { Hide = 0, Show = 1, Vanish = 2 };

    // Scene values
    engine::Ref<engine::Transform> _background;
    engine::Ref<engine::Transform> _paddleIcon;
    float _durationPaddleMove = 0.5f;

    void BouncePaddleIcon();
    void GoTo(float xPos);
    engine::Routine Show();
    engine::Routine Hide(float delay);
    void Vanish() {}
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    PaddleState CurrentPaddleState() const { return _currentPaddleState; }

protected:
    void OnStart() override;

private:
    PaddleState _currentPaddleState = PaddleState::Hide;
    bool _isPointerBlocked = false;
};

}  // namespace game
